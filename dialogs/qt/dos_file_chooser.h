#pragma once
// The open, save and directory choosers of the Qt host, over the machine's own drives: every
// path it shows is a DOS path (the current directory in lower case, "c:\vorn"), the drive
// list holds the machine's drives and nothing else, and the file types read as the caller
// wrote them ("Environment Files(*.kor)"). It looks and works as the classic common dialog:
// file name with the files of the chosen type below it, the directories of the current one
// ("[..]" first unless at a root), the file types, the drives, OK and Cancel.
//
// A name typed with wildcards becomes the file list's pattern; a directory name (or "..")
// typed or double-clicked is entered; anything else is the answer, completed against the
// current directory, given the default extension when it has none, and checked as the
// options ask (the file must exist, its directory must exist, replacing it is asked) and
// against the caller's room. A refusal is said in a message box and the chooser stays.
//
// A request that allows several files lets the user select several rows of the file list
// (all of the current directory); one with a select-all text has a button that selects every
// file listed; its check boxes sit below the lists and their states come back with the answer.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"

namespace vorn {

class Machine;

class DosFileChooser : public QDialog {
 public:
  enum class Mode { kOpen, kSave, kDirectory };

  DosFileChooser(Machine& machine, Mode mode, const FileDialogRequest& request, QWidget* parent);

  // What was chosen, or a cancelled result.
  FileDialogResult Choose();
  // The DOS path of a directory chosen; nullopt when cancelled.
  std::optional<std::string> ChooseDirectory();
  // What it shows now, for tests and screen readers.
  QString current_directory() const { return current_->text(); }
  QListWidget& files() const { return *files_; }
  QListWidget& directories() const { return *directories_; }
  QComboBox& drives() const { return *drives_; }
  QComboBox& types() const { return *types_; }
  QLineEdit& name() const { return *name_; }
  QCheckBox& choice(std::size_t index) const { return *choices_.at(index); }

  void accept() override;

 private:
  void Enter(const std::string& directory);
  void Fill();
  void FillFiles();
  void ChooseDrive(int index);
  void EnterRow(QListWidgetItem* item);
  bool Refuse(const QString& text);
  std::optional<std::string> Checked(const std::string& path);
  std::string Pattern() const;

  Machine& machine_;
  Mode mode_;
  FileDialogRequest request_;
  std::string directory_;           // the current directory, a full DOS path
  std::string typed_pattern_;       // a pattern typed in the name field, over the type's
  std::vector<std::string> answer_;  // the paths chosen, empty until then
  QLineEdit* name_;
  QListWidget* files_;
  QLabel* current_;
  QListWidget* directories_;
  QComboBox* types_;
  QComboBox* drives_;
  std::vector<QCheckBox*> choices_;
};

}  // namespace vorn
