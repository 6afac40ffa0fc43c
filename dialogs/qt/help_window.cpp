/*
 * Shows embedded HTML help pages in a small browser window with Back and Forward. ShowContext
 * turns a help file and a topic number into a page name, and ShowPage loads it if the browser
 * holds such a page. The browser then asks loadResource for the content, which serves followed
 * links from the same pages. Present puts the window on the screen.
 */
#include "dialogs/qt/help_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include "dialogs/qt/qt_text.h"
#include "platform/dos_path.h"

namespace vorn {

// A help file "GAME.HLP" with context 12 gives "game-12.html". Without a dot, rfind returns npos
// and the whole name is kept.
std::string HelpPageName(std::string_view help_file, int context) {
  const std::string file = DosFileName(help_file);
  const std::string base = ToLowerAscii(file.substr(0, file.rfind('.')));
  return base + "-" + std::to_string(context) + ".html";
}

// The pointer leads into pages_, so it is good only as long as the browser keeps them.
const EmbeddedFile* HelpBrowser::FindPage(std::string_view name) const {
  for (const EmbeddedFile& page : pages_) {
    if (EqualsIgnoreCase(page.name, name)) return &page;
  }
  return nullptr;
}

bool HelpBrowser::HasPagesStartingWith(std::string_view prefix) const {
  for (const EmbeddedFile& page : pages_) {
    if (StartsWithIgnoreCase(page.name, prefix)) return true;
  }
  return false;
}

// Only the file name of the address is compared, so a directory in a link makes no difference.
// Page bytes are read as UTF-8; other resource types and unknown pages go to QTextBrowser.
QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
  if (type == QTextDocument::HtmlResource) {
    if (const EmbeddedFile* page = FindPage(FromQString(name.fileName()))) {
      return QString::fromUtf8(page->bytes.data(), static_cast<qsizetype>(page->bytes.size()));
    }
  }
  return QTextBrowser::loadResource(type, name);
}

HelpWindow::HelpWindow(std::vector<EmbeddedFile> pages)
    : browser_(new HelpBrowser(std::move(pages), this)),
      back_(new QPushButton(QStringLiteral("&Back"), this)),
      forward_(new QPushButton(QStringLiteral("&Forward"), this)) {
  setWindowTitle(QStringLiteral("Help"));
  browser_->setObjectName(QStringLiteral("page"));
  back_->setObjectName(QStringLiteral("back"));
  forward_->setObjectName(QStringLiteral("forward"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(back_);
  buttons->addWidget(forward_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(buttons);
  layout->addWidget(browser_);
  back_->setEnabled(false);
  forward_->setEnabled(false);
  connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
  // Links, Back and Forward change the page without passing through ShowPage, so the title has to
  // follow this signal.
  connect(browser_, &QTextBrowser::sourceChanged, this, [this] { ShowTitle(); });
  resize(520, 420);
}

void HelpWindow::ShowTitle() {
  const QString title = browser_->documentTitle();
  setWindowTitle(title.isEmpty() ? browser_->source().fileName() : title);
}

bool HelpWindow::ShowContext(std::string_view help_file, int context) {
  const std::string page = HelpPageName(help_file, context);
  // "game-12.html" is cut after its last dash to "game-". False tells the caller that there are no
  // pages for this help file at all; a known file that lacks just the topic gets the message below
  // and returns true.
  if (!browser_->HasPagesStartingWith(page.substr(0, page.rfind('-') + 1))) return false;
  if (ShowPage(page)) return true;
  browser_->setHtml(QStringLiteral("<h1>No help topic</h1><p>%1 has no topic %2.</p>")
                        .arg(ToQString(DosFileName(help_file)).toHtmlEscaped())
                        .arg(context));
  setWindowTitle(ToQString(DosFileName(help_file)));
  Present();
  return true;
}

bool HelpWindow::ShowPage(std::string_view page) {
  // Tested before anything changes, so an unknown page leaves the window as it was.
  if (browser_->FindPage(page) == nullptr) return false;
  browser_->setSource(QUrl(ToQString(page)));
  ShowTitle();
  Present();
  return true;
}

void HelpWindow::Present() {
  // Left to itself, a window manager may put the new window partly off the screen, below a
  // large main window; later the window stays where the user has moved it.
  if (!placed_) {
    const QWidget* active = QApplication::activeWindow();
    QScreen* screen = active != nullptr ? active->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
      // The size is known before the window is shown, from the resize in the constructor. At 520
      // by 420 in a free area of 1920 by 1080 from the origin, the window's corner goes to 700,
      // 330.
      QRect frame(QPoint(), size());
      frame.moveCenter(screen->availableGeometry().center());
      move(frame.topLeft());
    }
    placed_ = true;
  }
  show();
  raise();
}

std::string HelpWindow::current_page() const { return FromQString(browser_->source().fileName()); }

}  // namespace vorn
