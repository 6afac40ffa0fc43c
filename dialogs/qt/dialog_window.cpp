#include "dialogs/qt/dialog_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScreen>
#include <QVBoxLayout>

#include "dialogs/qt/control_factory.h"
#include "dialogs/qt/menu_bar.h"
#include "dialogs/qt/qt_keys.h"
#include "dialogs/qt/qt_text.h"
#include "dialogs/user_input.h"

namespace vorn {

namespace {

bool TakesInput(const Control& control) {
  switch (control.kind()) {
    case ControlKind::kText:
    case ControlKind::kIcon:
    case ControlKind::kFrame:
    case ControlKind::kGroupBox:
    case ControlKind::kBitmap:
    case ControlKind::kScrollBar:
      return false;
    default:
      return true;
  }
}

// An MDI child's window is the sub-window around it.
QWidget* FrameOf(QWidget* window) {
  auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  return sub != nullptr ? sub : window;
}

bool LiesUnder(const Control& control) {
  return control.kind() == ControlKind::kFrame || control.kind() == ControlKind::kGroupBox;
}

// Holds a flag up while the window shows a change of the program, so that the events Qt
// sends for it are not taken for the user's.
class Applying {
 public:
  explicit Applying(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
  ~Applying() { flag_ = before_; }
  Applying(const Applying&) = delete;
  Applying& operator=(const Applying&) = delete;

 private:
  bool& flag_;
  bool before_;
};

// A dialog's window is a frame (the main window, with its minimise box) or a dialog for
// screen readers, as its template makes it, not a plain pane.
QAccessibleInterface* AccessibleWindow(const QString& /*class_name*/, QObject* object) {
  auto* window = dynamic_cast<DialogWindow*>(object);
  if (window == nullptr) return nullptr;
  const bool dialog = window->isWindow() && window->windowType() == Qt::Dialog;
  return new QAccessibleWidget(window, dialog ? QAccessible::Dialog : QAccessible::Window);
}

void InstallAccessibleWindows() {
  static const bool installed = [] {
    QAccessible::installFactory(AccessibleWindow);
    return true;
  }();
  (void)installed;
}

}  // namespace

DialogWindow::DialogWindow(Dialog& dialog, const ImageLibrary& images, const QFont& font,
                           QWidget* parent, Placement placement)
    : QWidget(parent),
      dialog_(dialog),
      images_(images),
      placement_(placement),
      resizable_(placement != Placement::kWindow ||
                 (dialog.source().style & style::kThickFrame) != 0),
      client_(new QWidget(this)) {
  InstallAccessibleWindows();
  client_->setObjectName(QStringLiteral("client"));
  if (placement == Placement::kWindow) {
    const style::Bits style = dialog.source().style;
    const bool boxes = (style & (style::kMinimizeBox | style::kMaximizeBox)) != 0;
    Qt::WindowFlags flags = boxes ? Qt::Window : Qt::Dialog;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowCloseButtonHint;
    if ((style & style::kMinimizeBox) != 0) flags |= Qt::WindowMinimizeButtonHint;
    if ((style & style::kMaximizeBox) != 0) flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
  }
  setFont(font);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (dialog.menu() != nullptr) {
    menu_bar_ = new QMenuBar(this);
    layout->setMenuBar(menu_bar_);
    BuildMenu();
  }
  layout->addWidget(client_);
  client_->installEventFilter(this);
  BuildControls(images);
  SetBuddies();
  {
    const Applying applying(applying_);
    for (const std::unique_ptr<ControlAdapter>& adapter : adapters_) adapter->SyncAll();
    ApplyClientSize();
  }
  setWindowTitle(ToQString(dialog.caption()));
  dialog.SetView(this);
  installEventFilter(this);
}

DialogWindow::~DialogWindow() {
  if (!detached_) dialog_.SetView(nullptr);
}

void DialogWindow::Detach() {
  if (detached_) return;
  dialog_.SetView(nullptr);
  detached_ = true;
  loop_ = nullptr;
}

void DialogWindow::BuildControls(const ImageLibrary& images) {
  for (const std::unique_ptr<Control>& control : dialog_.controls()) {
    std::unique_ptr<ControlAdapter> adapter = MakeControlAdapter(*control, client_, images);
    QWidget* widget = adapter->widget();
    // Test tools and screen readers find a control by its template id.
    widget->setObjectName(QString::number(control->id()));
    widget->installEventFilter(this);
    for (QWidget* part : widget->findChildren<QWidget*>()) part->installEventFilter(this);
    by_widget_[widget] = control.get();
    by_control_[control.get()] = adapter.get();
    adapters_.push_back(std::move(adapter));
  }
  // Frames and group boxes lie under the controls they surround, the first of them lowest.
  for (auto it = adapters_.rbegin(); it != adapters_.rend(); ++it) {
    if (LiesUnder((*it)->control())) (*it)->widget()->lower();
  }
}

// A text with a mnemonic moves the focus to the next control that takes input, as the
// static text before an edit does.
void DialogWindow::SetBuddies() {
  for (std::size_t i = 0; i < adapters_.size(); ++i) {
    const Control& label = adapters_[i]->control();
    if (label.kind() != ControlKind::kText || label.HasStyle(style::kStaticNoPrefix)) continue;
    const QString text = ToQString(label.text());
    if (StripMnemonic(text) == text) continue;
    for (std::size_t j = i + 1; j < adapters_.size(); ++j) {
      if (!TakesInput(adapters_[j]->control())) continue;
      static_cast<QLabel*>(adapters_[i]->widget())->setBuddy(adapters_[j]->widget());
      break;
    }
  }
}

void DialogWindow::BuildMenu() {
  if (menu_bar_ == nullptr || dialog_.menu() == nullptr) return;
  FillMenuBar(*menu_bar_, *dialog_.menu(), [this](int command) { ChooseCommand(dialog_, command); });
}

QWidget* DialogWindow::WidgetOf(int id) const {
  const Control* control = dialog_.FindControl(id);
  if (control == nullptr) return nullptr;
  const auto found = by_control_.find(control);
  return found == by_control_.end() ? nullptr : found->second->widget();
}

Control* DialogWindow::ControlOf(QObject* object) const {
  for (; object != nullptr && object != client_; object = object->parent()) {
    const auto found = by_widget_.find(object);
    if (found != by_widget_.end()) return found->second;
  }
  return nullptr;
}

void DialogWindow::ApplyClientSize() {
  const Size size = dialog_.client_size();
  if (!resizable_) {
    client_->setFixedSize(size.width, size.height);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    return;
  }
  client_->setMinimumSize(0, 0);
  const int menu_height = menu_bar_ != nullptr ? menu_bar_->sizeHint().height() : 0;
  resize(size.width, size.height + menu_height);
}

QSize DialogWindow::sizeHint() const {
  const Size size = dialog_.client_size();
  const int menu_height = menu_bar_ != nullptr ? menu_bar_->sizeHint().height() : 0;
  return QSize(size.width, size.height + menu_height);
}

void DialogWindow::ApplyShowState() {
  QWidget* frame = FrameOf(this);
  switch (dialog_.show_state()) {
    case ShowState::kMinimized:
      // The window must have its final size before it first maps: a resize while it maps
      // makes the platform map it normal, whatever state was asked for.
      if (!frame->isVisible()) {
        frame->ensurePolished();
        if (frame->layout() != nullptr) frame->layout()->activate();
      }
      frame->showMinimized();
      return;
    case ShowState::kMaximized:
      frame->showMaximized();
      return;
    case ShowState::kNormal:
      frame->showNormal();
      return;
  }
}

void DialogWindow::ApplyFocus() {
  Control* focus = dialog_.focus();
  if (focus == nullptr) return;
  const auto found = by_control_.find(focus);
  if (found == by_control_.end()) return;
  // The library moves the focus for the keyboard (Tab, mnemonics, the program), so the
  // window always shows where the focus is, as the style marks it for keyboard users.
  window()->setAttribute(Qt::WA_KeyboardFocusChange);
  found->second->widget()->setFocus(Qt::OtherFocusReason);
}

void DialogWindow::ShowFirstTime() {
  const Applying applying(applying_);
  ApplyShowState();
  // Activating a window asks the window manager to bring it up, which would undo a
  // minimised start.
  if (placement_ == Placement::kWindow && dialog_.show_state() != ShowState::kMinimized) {
    raise();
    activateWindow();
  }
  ApplyFocus();
}

void DialogWindow::ControlChanged(Control& control, ControlAspect aspect) {
  const auto found = by_control_.find(&control);
  if (found == by_control_.end()) return;
  const Applying applying(applying_);
  found->second->Sync(aspect);
}

void DialogWindow::DialogChanged(DialogAspect aspect) {
  const Applying applying(applying_);
  switch (aspect) {
    case DialogAspect::kCaption:
      setWindowTitle(ToQString(dialog_.caption()));
      return;
    case DialogAspect::kIcon:
      FrameOf(this)->setWindowIcon(QIcon(images_.Find(dialog_.icon(), QSize(32, 32))));
      return;
    case DialogAspect::kMenu:
      BuildMenu();
      return;
    case DialogAspect::kFocus:
      ApplyFocus();
      return;
    case DialogAspect::kShowState:
      if (isVisible() || dialog_.show_state() == ShowState::kMinimized) ApplyShowState();
      return;
    case DialogAspect::kSize:
      ApplyClientSize();
      return;
    case DialogAspect::kEnded:
      if (loop_) loop_->quit();
      return;
    case DialogAspect::kDestroyed:
      FrameOf(this)->hide();
      return;
    case DialogAspect::kCenter:
      if (placement_ == Placement::kWindow && screen() != nullptr) {
        // A fixed-size window gets its size when its layout first runs, as it is shown; until
        // then its size hint is that size.
        const QSize size = resizable_ || isVisible() ? this->size() : sizeHint();
        move(screen()->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
      }
      return;
    case DialogAspect::kRaise:
      if (FrameOf(this)->isMinimized()) FrameOf(this)->showNormal();
      FrameOf(this)->raise();
      activateWindow();
      return;
    case DialogAspect::kRepaint:
      for (const std::unique_ptr<ControlAdapter>& adapter : adapters_) adapter->widget()->update();
      return;
  }
}

bool DialogWindow::HandleKey(QKeyEvent& event) {
  const KeyStroke down = StrokeOf(event, KeyPhase::kDown);
  if (dialog_.RouteKey(down)) return true;
  const std::optional<int> character = CharacterOf(event, down);
  KeyStroke typed = down;
  typed.phase = KeyPhase::kCharacter;
  typed.code = character.value_or(0);
  if (character && dialog_.RouteKey(typed)) return true;
  const bool library_key =
      down.code == vk::kTab || down.code == vk::kReturn || down.code == vk::kEscape;
  if (!library_key) return false;
  const Control* focus = dialog_.focus();
  if (down.code == vk::kReturn && focus != nullptr && focus->IsMultiLine() &&
      focus->HasStyle(style::kEditWantReturn)) {
    return false;  // the edit puts the line break where its caret is
  }
  DefaultKey(dialog_, down);
  if (character) DefaultKey(dialog_, typed);
  return true;
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
  if (detached_) return QWidget::eventFilter(watched, event);
  if (watched == this) return HandleOwnEvent(*event) || QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Resize:
      if (watched == client_ && !applying_ && dialog_.show_state() != ShowState::kMinimized) {
        const Size size{client_->width(), client_->height()};
        if (size != dialog_.client_size()) ResizeWindow(dialog_, dialog_.show_state(), size);
      }
      break;
    case QEvent::KeyPress:
      // A key a widget passes on reaches its parents too; it is handled where it arrived.
      if (watched == QApplication::focusWidget() && !dialog_.destroyed()) {
        return HandleKey(*static_cast<QKeyEvent*>(event));
      }
      break;
    case QEvent::KeyRelease:
      if (watched == QApplication::focusWidget() && !dialog_.destroyed()) {
        return dialog_.RouteKey(StrokeOf(*static_cast<QKeyEvent*>(event), KeyPhase::kUp));
      }
      break;
    case QEvent::FocusIn:
      if (!applying_) {
        if (Control* control = ControlOf(watched); control != nullptr && dialog_.focus() != control) {
          FocusControl(dialog_, control->id());
        }
      }
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

// Keys that reach the window itself (nothing has the focus), the close button, show-state
// and activation changes.
bool DialogWindow::HandleOwnEvent(QEvent& event) {
  switch (event.type()) {
    case QEvent::KeyPress: {
      const bool mine =
          QApplication::focusWidget() == nullptr || QApplication::focusWidget() == this;
      return mine && !dialog_.destroyed() && HandleKey(static_cast<QKeyEvent&>(event));
    }
    case QEvent::Close:
      // The dialog decides; when it agrees, it ends or destroys itself and the host hides us.
      event.ignore();
      if (!dialog_.destroyed()) CloseWindow(dialog_);
      return true;
    case QEvent::WindowStateChange: {
      if (applying_) return false;
      const ShowState state = isMinimized()   ? ShowState::kMinimized
                              : isMaximized() ? ShowState::kMaximized
                                              : ShowState::kNormal;
      if (state != dialog_.show_state()) {
        ResizeWindow(dialog_, state, Size{client_->width(), client_->height()});
      }
      return false;
    }
    case QEvent::ActivationChange:
      if (isActiveWindow() && placement_ == Placement::kWindow && !dialog_.destroyed()) {
        ActivateWindow(dialog_);
        // When none of the controls has the keyboard once the activation is done (a menu had
        // it, or the window it came from), it comes back to the dialog's focus control, even
        // when the dialog's focus did not change meanwhile.
        QMetaObject::invokeMethod(
            this,
            [this] {
              if (detached_ || dialog_.destroyed() || !isActiveWindow()) return;
              if (ControlOf(QApplication::focusWidget()) != nullptr) return;
              const Applying applying(applying_);
              ApplyFocus();
            },
            Qt::QueuedConnection);
      }
      return false;
    default:
      return false;
  }
}

}  // namespace vorn
