#include "dialogs/qt/help_window.h"

#include <QVBoxLayout>

#include "dialogs/qt/qt_text.h"
#include "platform/dos_path.h"

namespace vorn {

std::string HelpPageName(std::string_view help_file, int context) {
  const std::string file = DosFileName(help_file);
  const std::string base = ToLowerAscii(file.substr(0, file.rfind('.')));
  return base + "-" + std::to_string(context) + ".html";
}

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

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
  if (type == QTextDocument::HtmlResource) {
    if (const EmbeddedFile* page = FindPage(FromQString(name.fileName()))) {
      return QString::fromUtf8(page->bytes.data(), static_cast<qsizetype>(page->bytes.size()));
    }
  }
  return QTextBrowser::loadResource(type, name);
}

HelpWindow::HelpWindow(std::vector<EmbeddedFile> pages)
    : browser_(new HelpBrowser(std::move(pages), this)) {
  setWindowTitle(QStringLiteral("Help"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(520, 420);
}

bool HelpWindow::ShowContext(std::string_view help_file, int context) {
  const std::string page = HelpPageName(help_file, context);
  if (!browser_->HasPagesStartingWith(page.substr(0, page.rfind('-') + 1))) return false;
  if (ShowPage(page)) return true;
  browser_->setHtml(QStringLiteral("<h1>No help topic</h1><p>%1 has no topic %2.</p>")
                        .arg(ToQString(DosFileName(help_file)).toHtmlEscaped())
                        .arg(context));
  setWindowTitle(ToQString(DosFileName(help_file)));
  show();
  raise();
  return true;
}

bool HelpWindow::ShowPage(std::string_view page) {
  if (browser_->FindPage(page) == nullptr) return false;
  browser_->setSource(QUrl(ToQString(page)));
  setWindowTitle(browser_->documentTitle().isEmpty() ? ToQString(page) : browser_->documentTitle());
  show();
  raise();
  return true;
}

std::string HelpWindow::current_page() const { return FromQString(browser_->source().fileName()); }

}  // namespace vorn
