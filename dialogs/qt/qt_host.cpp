#include "dialogs/qt/qt_host.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "dialogs/qt/dos_file_chooser.h"
#include "dialogs/qt/qt_text.h"
#include "platform/machine.h"

// The pages that come with the host (cmake: dialogs/qt/CMakeLists.txt).
std::span<const vorn::EmbeddedFile> vorn_qt_host_pages();

namespace vorn {

namespace {

struct ButtonAnswer {
  QMessageBox::StandardButton button;
  Answer answer;
};

std::vector<ButtonAnswer> ButtonsOf(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::kOk:
      return {{QMessageBox::Ok, Answer::kOk}};
    case MessageButtons::kOkCancel:
      return {{QMessageBox::Ok, Answer::kOk}, {QMessageBox::Cancel, Answer::kCancel}};
    case MessageButtons::kYesNo:
      return {{QMessageBox::Yes, Answer::kYes}, {QMessageBox::No, Answer::kNo}};
    case MessageButtons::kYesNoCancel:
      return {{QMessageBox::Yes, Answer::kYes},
              {QMessageBox::No, Answer::kNo},
              {QMessageBox::Cancel, Answer::kCancel}};
    case MessageButtons::kRetryCancel:
      return {{QMessageBox::Retry, Answer::kRetry}, {QMessageBox::Cancel, Answer::kCancel}};
    case MessageButtons::kAbortRetryIgnore:
      return {{QMessageBox::Abort, Answer::kAbort},
              {QMessageBox::Retry, Answer::kRetry},
              {QMessageBox::Ignore, Answer::kIgnore}};
  }
  return {{QMessageBox::Ok, Answer::kOk}};
}

QMessageBox::Icon IconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kInformation:
      return QMessageBox::Information;
    case MessageIcon::kExclamation:
      return QMessageBox::Warning;
    case MessageIcon::kQuestion:
      return QMessageBox::Question;
    case MessageIcon::kStop:
      return QMessageBox::Critical;
    case MessageIcon::kNone:
      break;
  }
  return QMessageBox::NoIcon;
}

std::vector<EmbeddedFile> AllPages(std::span<const EmbeddedFile> program_pages) {
  std::vector<EmbeddedFile> pages(program_pages.begin(), program_pages.end());
  for (const EmbeddedFile& page : vorn_qt_host_pages()) pages.push_back(page);
  return pages;
}

}  // namespace

QWidget* ActiveOwner() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

QtHost::QtHost(Machine& machine, std::span<const EmbeddedFile> help_pages)
    : machine_(machine), help_(std::make_unique<HelpWindow>(AllPages(help_pages))) {}

QtHost::~QtHost() {
  while (waiting_-- > 0) QApplication::restoreOverrideCursor();
}

Answer QtHost::MessageBox(const MessageBoxRequest& request) {
  QMessageBox box(request.owned ? ActiveOwner() : nullptr);
  box.setWindowTitle(request.caption.empty() ? QStringLiteral("Error") : ToQString(request.caption));
  box.setText(ToQString(request.text));
  box.setIcon(IconOf(request.icon));
  box.setWindowModality(request.modality == MessageModality::kApplication && request.owned
                            ? Qt::WindowModal
                            : Qt::ApplicationModal);
  const std::vector<ButtonAnswer> buttons = ButtonsOf(request.buttons);
  for (const ButtonAnswer& entry : buttons) box.addButton(entry.button);
  const std::size_t default_index = static_cast<std::size_t>(std::max(request.default_button, 1) - 1);
  box.setDefaultButton(buttons[std::min(default_index, buttons.size() - 1)].button);
  box.exec();
  const QAbstractButton* clicked = box.clickedButton();
  for (const ButtonAnswer& entry : buttons) {
    if (box.button(entry.button) == clicked) return entry.answer;
  }
  // Closed without a button (Esc where Cancel is offered): the box's escape answer.
  for (const ButtonAnswer& entry : buttons) {
    if (entry.answer == Answer::kCancel) return entry.answer;
  }
  return buttons.front().answer;
}

void QtHost::MessageBeep(Beep /*kind*/) { QApplication::beep(); }

void QtHost::SetWaitCursor(bool waiting) {
  if (waiting) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++waiting_;
  } else if (waiting_ > 0) {
    QApplication::restoreOverrideCursor();
    --waiting_;
  }
}

void QtHost::PumpEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

FileDialogResult QtHost::GetOpenFileName(const FileDialogRequest& request) {
  DosFileChooser chooser(machine_, DosFileChooser::Mode::kOpen, request, ActiveOwner());
  return chooser.Choose();
}

FileDialogResult QtHost::GetSaveFileName(const FileDialogRequest& request) {
  DosFileChooser chooser(machine_, DosFileChooser::Mode::kSave, request, ActiveOwner());
  return chooser.Choose();
}

std::optional<std::string> QtHost::PickDirectory(const std::string& title,
                                                 const std::string& initial_directory) {
  FileDialogRequest request;
  request.title = title;
  request.initial_directory = initial_directory;
  request.max_length = 0;
  DosFileChooser chooser(machine_, DosFileChooser::Mode::kDirectory, request, ActiveOwner());
  return chooser.ChooseDirectory();
}

bool QtHost::WinHelp(const std::string& help_file, HelpCommand command, int context) {
  switch (command) {
    case HelpCommand::kQuit:
      help_->hide();
      return true;
    case HelpCommand::kHelpOnHelp:
      return help_->ShowPage("helponhelp.html");
    case HelpCommand::kContents:
      return help_->ShowContext(help_file, 1);
    case HelpCommand::kContext:
      return help_->ShowContext(help_file, context);
  }
  return false;
}

void QtHost::FlashWindow() {
  // After a run the program is often minimised and nothing of it is active: alert its window.
  QWidget* window = ActiveOwner();
  if (window == nullptr) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->isVisible()) {
        window = top;
        break;
      }
    }
  }
  if (window != nullptr) QApplication::alert(window);
}

}  // namespace vorn
