#pragma once
// What a file request asks of the Qt file chooser beyond picking one file: a button that
// selects every file listed, and check boxes whose states come back with the answer. They sit
// in a row below the chooser's own controls.
#include <vector>

#include "platform/host.h"

class QCheckBox;
class QFileDialog;

namespace vorn {

class FileChooserExtras {
 public:
  // Adds the request's extras to a chooser that does not use the native dialog.
  FileChooserExtras(QFileDialog& picker, const FileDialogRequest& request);

  std::vector<bool> choices() const;

 private:
  std::vector<QCheckBox*> boxes_;
};

// Selects every file (not directory) the chooser lists in its present directory.
void SelectAllListedFiles(QFileDialog& picker);

}  // namespace vorn
