/*
 * Puts up message boxes, file and directory pickers, the wait cursor and the help window through
 * Qt, and turns each outcome into the Host types its callers expect. A request's 1-based indexes
 * and DOS paths are converted on the way in, and buttons and host paths are converted back on the
 * way out. Boxes and pickers run their own event loop inside the call, so other windows' handlers
 * can run before it returns. Both pickers share one scheme: start in a directory of the machine,
 * show its drives, and ask again while a choice has no usable DOS path.
 */
#include "dialogs/qt/qt_host.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "dialogs/qt/file_chooser_extras.h"
#include "dialogs/qt/qt_text.h"
#include "platform/dos_path.h"
#include "platform/machine.h"

// The pages that come with the host (cmake: dialogs/qt/CMakeLists.txt).
std::span<const vorn::EmbeddedFile> vorn_qt_host_pages();

namespace vorn {

namespace {

// Pairs a Qt button with the answer it stands for, so the table that adds the buttons also
// translates the click.
struct ButtonAnswer {
  QMessageBox::StandardButton button;
  Answer answer;
};

// The order matters: the default button is counted along this list. The list is never empty, even
// for a value outside the cases, and MessageBox relies on that when it takes size() - 1 and
// front().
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

// "Environment Files(*.kor)" with "*.kor;*.KOR" as Qt writes a filter.
QString FilterOf(const std::pair<std::string, std::string>& filter) {
  QString patterns = ToQString(filter.second);
  patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
  return ToQString(filter.first) + QStringLiteral(" (") + patterns + QStringLiteral(")");
}

// Program pages come first and the host's own pages follow, in one list for the help window.
std::vector<EmbeddedFile> AllPages(std::span<const EmbeddedFile> program_pages) {
  std::vector<EmbeddedFile> pages(program_pages.begin(), program_pages.end());
  for (const EmbeddedFile& page : vorn_qt_host_pages()) pages.push_back(page);
  return pages;
}

}  // namespace

// A modal widget comes before the active window, so that a box opened from a modal dialog belongs
// to that dialog. The result is null when no window of the application is active; callers must
// allow for that.
QWidget* ActiveOwner() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

QtHost::QtHost(Machine& machine, std::span<const EmbeddedFile> help_pages)
    : machine_(machine), help_(std::make_unique<HelpWindow>(AllPages(help_pages))) {}

// Qt keeps override cursors on an application-wide stack, so those this host pushed and has not
// yet popped must go with it, or the wait cursor would outlive the host.
QtHost::~QtHost() {
  while (waiting_-- > 0) QApplication::restoreOverrideCursor();
}

Answer QtHost::MessageBox(const MessageBoxRequest& request) {
  QMessageBox box(request.owned ? ActiveOwner() : nullptr);
  box.setWindowTitle(request.caption.empty() ? QStringLiteral("Error") : ToQString(request.caption));
  box.setText(ToQString(request.text));
  box.setIcon(IconOf(request.icon));
  // An owned box of application modality blocks just its owner's window chain; all other requests
  // block every window of the application.
  box.setWindowModality(request.modality == MessageModality::kApplication && request.owned
                            ? Qt::WindowModal
                            : Qt::ApplicationModal);
  const std::vector<ButtonAnswer> buttons = ButtonsOf(request.buttons);
  for (const ButtonAnswer& entry : buttons) box.addButton(entry.button);
  // default_button counts from 1, and 0 or less means the first. With two buttons, 2 gives index
  // 1, and 5 gives index 4, which is cut to 1 on the next line.
  const std::size_t default_index = static_cast<std::size_t>(std::max(request.default_button, 1) - 1);
  box.setDefaultButton(buttons[std::min(default_index, buttons.size() - 1)].button);
  box.exec();
  const QAbstractButton* clicked = box.clickedButton();
  for (const ButtonAnswer& entry : buttons) {
    // The box creates its own button objects, so the click is matched by asking the box which
    // object belongs to each standard button.
    if (box.button(entry.button) == clicked) return entry.answer;
  }
  // Closed without a button (Esc where Cancel is offered): the box's escape answer.
  for (const ButtonAnswer& entry : buttons) {
    if (entry.answer == Answer::kCancel) return entry.answer;
  }
  return buttons.front().answer;
}

void QtHost::MessageBeep(Beep /*kind*/) { QApplication::beep(); }

// Calls nest: two calls with true need two with false before the earlier cursor returns. waiting_
// counts this host's own pushes, so a surplus false does nothing rather than pop a cursor set
// elsewhere.
void QtHost::SetWaitCursor(bool waiting) {
  if (waiting) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++waiting_;
  } else if (waiting_ > 0) {
    QApplication::restoreOverrideCursor();
    --waiting_;
  }
}

// User input is handled too, so any slot or event handler may run before this returns; callers
// must be ready for re-entry.
void QtHost::PumpEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

// Replaces the picker's usual sidebar places with the host directories of the mapped drives.
void QtHost::PlaceDrives(QFileDialog& picker) {
  QList<QUrl> places;
  for (int drive = 0; drive < 26; ++drive) {
    if (!machine_.IsDriveMapped(drive)) continue;
    places.push_back(QUrl::fromLocalFile(
        QString::fromStdString(machine_.description().drives[static_cast<std::size_t>(drive)].host_root.string())));
  }
  picker.setSidebarUrls(places);
}

// Gives the DOS form of a picked host path, or nothing after telling the user why; the caller then
// shows the picker again. A max_length of 0 or less turns the length check off.
std::optional<std::string> QtHost::DosPathOf(QFileDialog& picker, const QString& host_path,
                                             int max_length) {
  std::string error;
  std::optional<std::string> dos = machine_.ToDos(host_path.toStdString(), error);
  if (!dos) {
    QMessageBox::warning(&picker, picker.windowTitle(),
                         QStringLiteral("%1 is not on a drive of this machine.").arg(host_path));
    return std::nullopt;
  }
  // max_length counts one place more than the characters that fit: with 80, a path of 79 passes
  // and one of 80 is refused, hence the max_length - 1 in the message.
  if (max_length > 0 && dos->size() >= static_cast<std::size_t>(max_length)) {
    QMessageBox::warning(&picker, picker.windowTitle(),
                         QStringLiteral("The path %1 is too long; at most %2 characters fit.")
                             .arg(ToQString(*dos))
                             .arg(max_length - 1));
    return std::nullopt;
  }
  return dos;
}

FileDialogResult QtHost::PickFile(bool save, const FileDialogRequest& request) {
  QFileDialog picker(ActiveOwner(), ToQString(request.title));
  // The sidebar that PlaceDrives fills belongs to Qt's own dialog, not to the platform's native
  // one.
  picker.setOption(QFileDialog::DontUseNativeDialog);
  picker.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving accepts a name that does not exist yet. When opening, allow_multiple is tested first,
  // and ExistingFiles requires existing files whatever file_must_exist says.
  picker.setFileMode(!save && request.allow_multiple          ? QFileDialog::ExistingFiles
                     : !save && request.options.file_must_exist ? QFileDialog::ExistingFile
                                                                : QFileDialog::AnyFile);
  if (save && !request.options.overwrite_prompt) picker.setOption(QFileDialog::DontConfirmOverwrite);
  QStringList filters;
  for (const auto& filter : request.filters) filters.push_back(FilterOf(filter));
  if (!filters.isEmpty()) {
    picker.setNameFilters(filters);
    // filter_index counts from 1; 0 selects the first filter as well.
    picker.selectNameFilter(filters.value(std::max(request.filter_index, 1) - 1));
  }
  if (!request.default_extension.empty()) picker.setDefaultSuffix(ToQString(request.default_extension));
  PlaceDrives(picker);
  // Without a directory in the request, the picker starts in the current directory of the
  // machine's current drive.
  const std::string start = request.initial_directory.empty()
                                ? machine_.CurrentDirectory(machine_.current_drive())
                                : request.initial_directory;
  if (const std::optional<std::filesystem::path> host = machine_.ToHost(start)) {
    picker.setDirectory(QString::fromStdString(host->string()));
  }
  if (!request.initial_name.empty()) {
    const std::optional<std::filesystem::path> host =
        machine_.ToHost(JoinDosPath(start, request.initial_name));
    // Just the file name is selected, since the directory has already been set above.
    if (host) picker.selectFile(QString::fromStdString(host->filename().string()));
  }
  // Made once, before the loop, so the same extras serve every round and their choices can be read
  // after the picker is accepted.
  const FileChooserExtras extras(picker, request);
  for (;;) {
    if (picker.exec() != QDialog::Accepted || picker.selectedFiles().isEmpty()) {
      return FileDialogResult{FileDialogResult::Status::kCancelled, {}};
    }
    // Begun afresh each round, so paths accepted before a refused one do not carry over.
    FileDialogResult picked{FileDialogResult::Status::kPicked, {}};
    for (const QString& host_path : picker.selectedFiles()) {
      std::optional<std::string> dos = DosPathOf(picker, host_path, request.max_length);
      // Stopping at the first refused path shows one message, not one for each bad file.
      if (!dos) break;
      picked.paths.push_back(*dos);
    }
    // Fewer paths than selected files means one was refused: with three files and the second
    // refused, one path is held, and the picker opens again.
    if (picked.paths.size() != static_cast<std::size_t>(picker.selectedFiles().size())) continue;
    picked.path = picked.paths.front();
    picked.file_title = DosFileName(picked.path);
    picked.choices = extras.choices();
    return picked;
  }
}

FileDialogResult QtHost::GetOpenFileName(const FileDialogRequest& request) {
  return PickFile(false, request);
}

FileDialogResult QtHost::GetSaveFileName(const FileDialogRequest& request) {
  return PickFile(true, request);
}

std::optional<std::string> QtHost::PickDirectory(const std::string& title,
                                                 const std::string& initial_directory) {
  QFileDialog picker(ActiveOwner(), ToQString(title));
  picker.setOption(QFileDialog::DontUseNativeDialog);
  picker.setFileMode(QFileDialog::Directory);
  picker.setOption(QFileDialog::ShowDirsOnly);
  PlaceDrives(picker);
  if (const std::optional<std::filesystem::path> host = machine_.ToHost(initial_directory)) {
    picker.setDirectory(QString::fromStdString(host->string()));
  }
  for (;;) {
    if (picker.exec() != QDialog::Accepted || picker.selectedFiles().isEmpty()) return std::nullopt;
    // The 0 means no length limit. A directory outside the machine's drives brings the picker back
    // after the warning, so the loop ends with a DOS path or a cancel.
    if (std::optional<std::string> dos = DosPathOf(picker, picker.selectedFiles().front(), 0)) {
      return dos;
    }
  }
}

bool QtHost::WinHelp(const std::string& help_file, HelpCommand command, int context) {
  switch (command) {
    case HelpCommand::kQuit:
      // The window is hidden, not destroyed, so later help commands reuse it.
      help_->hide();
      return true;
    case HelpCommand::kHelpOnHelp:
      return help_->ShowPage("helponhelp.html");
    case HelpCommand::kContents:
      // The contents are shown as context 1 of the help file; the caller's context is ignored
      // here.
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
    // Hidden top-level widgets are passed over; the first visible one will do.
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
