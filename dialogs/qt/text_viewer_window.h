#pragma once
// A read-only window on a viewer's text, at the viewer's place and size, its lines as the
// file's line ends divide them, never wrapped, so it scrolls both ways. The DOS screen font
// "System" is the platform's fixed-width font (the files shown are DOS text files, laid out
// in columns); another font is used when the platform has it. It shows without taking the
// keyboard from the window that opened it. A viewer on a file that could
// not be read shows the reason. The window deletes itself when it closes, by the user or the
// program, and says so through on_closed; so it does when it goes with its owner, a window
// it was opened over.
#include <QPlainTextEdit>
#include <functional>

#include "dialogs/text_viewers.h"

namespace vorn {

class TextViewerWindow : public QPlainTextEdit {
 public:
  TextViewerWindow(const TextViewer& viewer, std::function<void()> on_closed, QWidget* owner);
  ~TextViewerWindow() override;
  // Closing no longer reports (the host that wanted to know is going away).
  void Forget() { on_closed_ = nullptr; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::function<void()> on_closed_;
};

}  // namespace vorn
