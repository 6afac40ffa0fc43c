#pragma once
// A read-only window on a viewer's text, at the viewer's place and size. A viewer on a file
// that could not be read shows the reason. The window deletes itself when it closes, by the
// user or the program, and says so through on_closed.
#include <QPlainTextEdit>
#include <functional>

#include "dialogs/text_viewers.h"

namespace vorn {

class TextViewerWindow : public QPlainTextEdit {
 public:
  TextViewerWindow(const TextViewer& viewer, std::function<void()> on_closed);
  // Closing no longer reports (the host that wanted to know is going away).
  void Forget() { on_closed_ = nullptr; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::function<void()> on_closed_;
};

}  // namespace vorn
