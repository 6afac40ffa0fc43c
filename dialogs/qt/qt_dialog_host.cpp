/*
 * Turns dialog templates into running dialogs with Qt windows, and also looks after text viewers,
 * printing, idle work and the message loop. Modal and modeless dialogs share one path: Make builds
 * the dialog, Open gives it a window, and Initialize runs before the window is first shown. At the
 * end Destroy comes before Retire, which takes the window out of windows_ and puts off its
 * deletion. Windows are held by pointers that turn null when Qt deletes them, because an owner's
 * window takes its owned windows with it.
 */
#include "dialogs/qt/qt_dialog_host.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QScreen>
#include <cstdio>

#include "dialogs/qt/mdi_frame.h"
#include "dialogs/qt/qt_text.h"
#include "dialogs/qt/text_printing.h"
#include "dialogs/resource_templates.h"

namespace vorn {

namespace {

QFont FontOf(const DialogFont& font) {
  QFont qt_font = QApplication::font();
  // A template without a usable point size gets the application's font unchanged, and its face
  // name is ignored.
  if (font.point_size <= 0) return qt_font;
  qt_font.setFamily(ToQString(font.face));
  qt_font.setPointSize(font.point_size);
  return qt_font;
}

// As the classic dialog manager measures a font: the average width of the 52 letters,
// rounded, and the character height.
BaseUnits BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Rounds in whole numbers: letters 338 pixels wide give 338 / 26 = 13, then (13 + 1) / 2 = 7 for
  // an average of 6.5. The lower limit of 1 keeps both units above zero.
  return BaseUnits{std::max(1, (letters / 26 + 1) / 2), std::max(1, metrics.height())};
}

// Every event but the idle timer's own means the queue was not empty: the idle handler is due
// after it. Whatever an event starts (a click, a shortcut, a button's delayed click after its
// mnemonic), the handler then finds it once the queue has drained.
class IdleKicker : public QObject {
 public:
  IdleKicker(const QObject& idle_timer, std::function<void()> kick)
      : idle_timer_(idle_timer), kick_(std::move(kick)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &idle_timer_) kick_();
    // The base class answers false, so events are only watched here and go on to their receivers.
    return QObject::eventFilter(watched, event);
  }

 private:
  const QObject& idle_timer_;
  std::function<void()> kick_;
};

}  // namespace

QtDialogHost::QtDialogHost(QtHost& host, Machine& machine, const ResourceTemplates& templates,
                           ImageLibrary images)
    : host_(host),
      machine_(machine),
      templates_(templates),
      images_(images),
      viewers_(machine),
      printer_(std::make_unique<QPrinter>()) {
  idle_timer_.setSingleShot(true);
  // A zero interval fires once the events already waiting are dealt with. A handler that answers
  // true gets another turn the same way; after false it rests until KickIdle.
  idle_timer_.setInterval(0);
  QObject::connect(&idle_timer_, &QTimer::timeout, &context_, [this] {
    if (idle_ && idle_()) idle_timer_.start();
  });
  idle_kicker_ = std::make_unique<IdleKicker>(idle_timer_, [this] { KickIdle(); });
  QCoreApplication::instance()->installEventFilter(idle_kicker_.get());
}

QtDialogHost::~QtDialogHost() {
  // Taken off first, because deleting the windows below sends events that would start the idle
  // timer again.
  QCoreApplication::instance()->removeEventFilter(idle_kicker_.get());
  for (auto& [number, window] : viewer_windows_) {
    if (window) {
      // The callback given in OpenViewer erases from viewer_windows_, which must not happen while
      // this loop walks the map, so Forget comes before the delete.
      window->Forget();
      delete window.data();
    }
  }
  // No window may call a procedure while the windows go; owned windows go with their
  // owners, and those waiting for the event loop must not outlive their dialogs.
  for (auto& [dialog, window] : windows_) {
    if (window) window->Detach();
  }
  // Runs only after all windows are detached. Deleting an owner also deletes its owned windows;
  // their pointers are then null, and deleting null does nothing.
  for (auto& [dialog, window] : windows_) delete window.data();
  for (QPointer<QWidget>& window : dying_) delete window.data();
}

void QtDialogHost::ReportFault(const std::string& text) {
  if (on_fault_) {
    on_fault_(text);
    return;
  }
  std::fprintf(stderr, "dialog fault: %s\n", text.c_str());
}

DialogWindow* QtDialogHost::WindowOf(const Dialog& dialog) const {
  const auto found = windows_.find(&dialog);
  return found == windows_.end() ? nullptr : found->second.data();
}

// The base units are measured from the font, so Open must be given the same one for the window to
// match the dialog's measures. A failure is reported and gives nullptr.
std::unique_ptr<Dialog> QtDialogHost::Make(const DialogTemplate& source,
                                           DialogProcedure& procedure, Dialog* owner,
                                           const QFont& font) {
  std::string error;
  std::unique_ptr<Dialog> dialog =
      Dialog::Create(source, procedure, owner, *this, BaseUnitsOf(font), error);
  if (!dialog) ReportFault(error);
  return dialog;
}

// A placement that needs the frame falls back to a plain window if there is none, after reporting
// it.
DialogWindow* QtDialogHost::Open(Dialog& dialog, const QFont& font, Dialog* owner,
                                 Placement placement) {
  if (placement != Placement::kWindow && frame_ == nullptr) {
    ReportFault(dialog.Describe() + " wants the MDI frame, and there is none");
    placement = Placement::kWindow;
  }
  dialog.SetPlacement(placement);
  QWidget* parent = owner != nullptr ? WindowOf(*owner) : nullptr;
  // Only a plain window is made with its owner's window as parent; an MDI child or a bar gets its
  // parent when the frame takes it in.
  auto* window = new DialogWindow(dialog, images_, font,
                                  placement == Placement::kWindow ? parent : nullptr, placement);
  // Recorded before the caller runs Initialize, so that WindowOf finds this window for dialogs
  // opened with this one as owner.
  windows_[&dialog] = window;
  switch (placement) {
    case Placement::kWindow:
      break;
    case Placement::kMdiChild:
      frame_->AddChild(window);
      break;
    case Placement::kBarTop:
    case Placement::kBarBottom:
      frame_->AddBar(window, placement == Placement::kBarTop);
      break;
  }
  return window;
}

// The call can come from inside an event of the very window that goes, so the window is hidden now
// and deleted from the event loop. Until then it may still refer to its dialog, which is therefore
// kept in retired_ instead of being deleted.
void QtDialogHost::Retire(std::unique_ptr<Dialog> dialog) {
  if (DialogWindow* window = WindowOf(*dialog)) {
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    // For an MDI child the subwindow around it has to go; the dialog's window is its child and
    // goes with it.
    QWidget* frame = sub != nullptr ? static_cast<QWidget*>(sub) : window;
    frame->hide();
    frame->deleteLater();
    dying_.push_back(frame);
  }
  windows_.erase(dialog.get());
  retired_.push_back(std::move(dialog));
}

void QtDialogHost::Shoot(QWidget& window, const std::string& name) {
  if (!shots_) return;

  // The first picture, with the name "about", is saved as "001-about.png"; the padded count keeps
  // the files in the order they were taken.
  const QString file = QStringLiteral("%1-%2.png").arg(++shot_count_, 3, 10, QLatin1Char('0')).arg(ToQString(name));
  const std::filesystem::path path = *shots_ / file.toStdString();
  if (!window.grab().save(QString::fromStdString(path.string()))) {
    ReportFault("cannot save the window picture " + path.string());
  }
}

// Gives -1 if there is no such template or the dialog cannot be made, otherwise the dialog's
// result.
int QtDialogHost::RunModal(const ResourceName& name, DialogProcedure& procedure, Dialog* owner) {
  const DialogTemplate* source = templates_.FindDialog(name);
  if (source == nullptr) return -1;
  const QFont font = FontOf(source->font);
  std::unique_ptr<Dialog> dialog = Make(*source, procedure, owner, font);
  if (!dialog) return -1;
  DialogWindow* window = Open(*dialog, font, owner, Placement::kWindow);
  dialog->Initialize();
  // A dialog that ended or was destroyed during Initialize is never shown, but its result still
  // counts.
  if (!dialog->ended() && !dialog->destroyed()) {
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    window->SetLoop(&loop);
    window->ShowFirstTime();
    Shoot(*window, name.Describe());
    // The dialog may have ended while it was being shown; a loop started after that would have
    // nothing left to stop it.
    if (!dialog->ended()) loop.exec();
    // The loop is a local object, so the window must let go of it before the block ends.
    window->SetLoop(nullptr);
  }
  dialog->Destroy();
  // Read before the dialog is handed over to Retire.
  const int result = dialog->result();
  Retire(std::move(dialog));
  return result;
}

Dialog* QtDialogHost::ShowModeless(const ResourceName& name, DialogProcedure& procedure,
                                   Dialog* owner, Placement placement) {
  const DialogTemplate* source = templates_.FindDialog(name);
  if (source == nullptr) return nullptr;
  const QFont font = FontOf(source->font);
  std::unique_ptr<Dialog> made = Make(*source, procedure, owner, font);
  if (!made) return nullptr;
  Dialog* dialog = made.get();
  // Listed before Initialize runs, so that a dialog destroyed from there is found by
  // DestroyDialog. Retire then keeps the object, so the pointer used below and returned stays
  // valid.
  modeless_.push_back(std::move(made));
  DialogWindow* window = Open(*dialog, font, owner, placement);
  dialog->Initialize();
  if (!dialog->destroyed()) {
    window->ShowFirstTime();
    // An MDI child is pictured with the frame around it, as the user sees it.
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    Shoot(sub != nullptr ? *static_cast<QWidget*>(sub) : *window, name.Describe());
  }
  return dialog;
}

// A second call for the same dialog does nothing. A modal dialog is not in modeless_ and is
// reported as a fault, since RunModal takes it down itself.
void QtDialogHost::DestroyDialog(Dialog& dialog) {
  if (dialog.destroyed()) return;
  const auto found = std::find_if(modeless_.begin(), modeless_.end(),
                                  [&](const std::unique_ptr<Dialog>& d) { return d.get() == &dialog; });
  if (found == modeless_.end()) {
    ReportFault("DestroyDialog of " + dialog.Describe() + ", which is not a modeless dialog");
    return;
  }
  std::unique_ptr<Dialog> owned = std::move(*found);
  // Removed before Destroy, so that the iterator is not used after code that could change the
  // list.
  modeless_.erase(found);
  owned->Destroy();
  Retire(std::move(owned));
}

int QtDialogHost::OpenViewer(const ViewerRequest& request) {
  const TextViewer& viewer = viewers_.Open(request);
  // Copied, because the callback still needs the number when the viewer's entry is being removed.
  const int number = viewer.number;
  // Over a modal dialog the viewer is that dialog's own window, so that it takes input
  // while the dialog runs.
  auto* window = new TextViewerWindow(viewer, [this, number] {
    viewers_.Close(number);
    viewer_windows_.erase(number);
  }, QApplication::activeModalWidget());
  viewer_windows_[number] = window;
  window->show();
  return number;
}

void QtDialogHost::CloseViewer(int viewer) {
  const auto found = viewer_windows_.find(viewer);
  if (found == viewer_windows_.end() || !found->second) return;
  // Closing can run the callback that erases this entry, so found must not be used after it.
  found->second->close();
}

bool QtDialogHost::IsViewerOpen(int viewer) const { return viewers_.Find(viewer) != nullptr; }

QWidget* QtDialogHost::ViewerWindow(int viewer) const {
  const auto found = viewer_windows_.find(viewer);
  return found == viewer_windows_.end() ? nullptr : found->second.data();
}

// Answers false if the file cannot be prepared, the user cancels or nothing is printed. The file
// is prepared first, so the print dialog does not come up for one that cannot be. The printer
// object is shared with PrintSetup, whose choices therefore apply here.
bool QtDialogHost::PrintTextFile(const std::string& dos_path, const std::string& title) {
  std::optional<PrintJob> job = PreparePrintJob(host_, machine_, dos_path, title);
  if (!job) return false;
  QPrintDialog dialog(printer_.get(), ActiveOwner());
  dialog.setWindowTitle(QStringLiteral("Print ") + ToQString(title));
  if (dialog.exec() != QDialog::Accepted) return false;
  return PrintTextJob(*printer_, *job) > 0;
}

std::optional<PrinterSelection> QtDialogHost::PrintSetup(Dialog* owner) {
  QWidget* parent = owner != nullptr ? WindowOf(*owner) : ActiveOwner();
  QPrintDialog dialog(printer_.get(), parent);
  dialog.setWindowTitle(QStringLiteral("Print Setup"));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  PrinterSelection selection;
  // Printing to a PDF file has no printer behind it, so the device and driver are both "PDF" and
  // it never counts as the default printer.
  const bool to_file = printer_->outputFormat() == QPrinter::PdfFormat;
  selection.device = to_file ? std::string("PDF") : FromQString(printer_->printerName());
  selection.driver = to_file ? std::string("PDF") : std::string("CUPS");
  selection.port = FromQString(printer_->outputFileName());
  selection.is_default = !to_file && QPrinterInfo::defaultPrinterName() == printer_->printerName();
  return selection;
}

Size QtDialogHost::screen_size() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return Size{640, 480};
  const QRect area = screen->availableGeometry();
  return Size{area.width(), area.height()};
}

void QtDialogHost::KickIdle() {
  // A timer that is already running is left alone, so a stream of events does not keep putting the
  // idle handler off.
  if (idle_ && !idle_timer_.isActive()) idle_timer_.start();
}

// The task never runs inside this call, only when the event loop gets to it. It is tied to
// context_, so tasks still waiting when that object goes are dropped.
void QtDialogHost::Post(std::function<void()> task) {
  QMetaObject::invokeMethod(
      &context_,
      [this, task = std::move(task)] {
        task();
        KickIdle();
      },
      Qt::QueuedConnection);
}

// An empty handler turns idle work off; a new one gets its first turn without waiting for an
// event.
void QtDialogHost::SetIdleHandler(std::function<bool()> handler) {
  idle_ = std::move(handler);
  KickIdle();
}

int QtDialogHost::RunMessageLoop() {
  // Qt ignores exit() while no loop is running, so a Quit that came before this call is honoured
  // here instead.
  if (quit_code_) return *quit_code_;
  return QApplication::exec();
}

void QtDialogHost::Quit(int exit_code) {
  quit_code_ = exit_code;
  QCoreApplication::exit(exit_code);
}

}  // namespace vorn
