/*
 * Fills a plain text widget from a viewer's document and request, and reports its end through
 * on_closed_ at most once. The close event or the destructor reports, whichever comes first.
 */
#include "dialogs/qt/text_viewer_window.h"

#include <QCloseEvent>
#include <QFontDatabase>

#include "dialogs/qt/qt_text.h"

namespace vorn {

TextViewerWindow::TextViewerWindow(const TextViewer& viewer, std::function<void()> on_closed,
                                   QWidget* owner)
    : QPlainTextEdit(owner), on_closed_(std::move(on_closed)) {
  setWindowFlags(Qt::Window);
  setAttribute(Qt::WA_DeleteOnClose);
  // The window that opened it keeps the keyboard; the user moves to the viewer when wanted.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowTitle(ToQString(viewer.request.title));
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont font(ToQString(viewer.request.font_name), viewer.request.font_size);
  // "System" is tested by name, so it gets the fixed font even where the platform has a face so
  // called.
  if (viewer.request.font_name == "System" || !font.exactMatch()) {
    font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSize(viewer.request.font_size);
  }
  setFont(font);
  QString text;
  for (const std::string& line : viewer.document.lines) text += ToQString(line) + QLatin1Char('\n');
  if (!viewer.document.ok()) text += ToQString(viewer.document.error) + QLatin1Char('\n');
  setPlainText(text);
  const Rect& rect = viewer.request.rect;
  setGeometry(rect.x, rect.y, rect.width, rect.height);
}

TextViewerWindow::~TextViewerWindow() {
  // Still set here when the owner deletes the window without a close event.
  if (on_closed_) std::exchange(on_closed_, nullptr)();
}

void TextViewerWindow::closeEvent(QCloseEvent* event) {
  // The member is emptied before the call, so the destructor that follows WA_DeleteOnClose finds
  // nothing left to report.
  if (on_closed_) std::exchange(on_closed_, nullptr)();
  QPlainTextEdit::closeEvent(event);
}

}  // namespace vorn
