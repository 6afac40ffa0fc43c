#pragma once
// The help window: the pages of a help file as HTML, one page per context number.
//
// The pages of help file VORNPRO.HLP are "vornpro-<context>.html"; its contents page is
// context 1. "helponhelp.html" is the page on using help. Links between pages name the page
// files. A context without a page shows a page saying so; a help file without any page is
// not there at all (ShowContext answers false and the window stays as it was). The window's
// title is the title of the page shown, whichever way it came there (a context, a link, Back
// or Forward); Back and Forward go through the pages seen, as a browser does.
#include <QPushButton>
#include <QTextBrowser>
#include <QWidget>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/embedded_file.h"

namespace vorn {

class HelpBrowser : public QTextBrowser {
 public:
  HelpBrowser(std::vector<EmbeddedFile> pages, QWidget* parent)
      : QTextBrowser(parent), pages_(std::move(pages)) {}

  QVariant loadResource(int type, const QUrl& name) override;
  const EmbeddedFile* FindPage(std::string_view name) const;
  bool HasPagesStartingWith(std::string_view prefix) const;

 private:
  std::vector<EmbeddedFile> pages_;
};

class HelpWindow : public QWidget {
 public:
  explicit HelpWindow(std::vector<EmbeddedFile> pages);

  bool ShowContext(std::string_view help_file, int context);
  bool ShowPage(std::string_view page);
  // The page file shown ("vornpro-21.html"), empty before any.
  std::string current_page() const;
  QTextBrowser& browser() { return *browser_; }
  QPushButton& back() { return *back_; }
  QPushButton& forward() { return *forward_; }

 private:
  void ShowTitle();
  // Shows the window in front; the first time centred on the screen of the active window.
  void Present();

  HelpBrowser* browser_;
  QPushButton* back_;
  QPushButton* forward_;
  bool placed_ = false;
};

// The page file of a help file's context: "VORNPRO.HLP", 21 is "vornpro-21.html".
std::string HelpPageName(std::string_view help_file, int context);

}  // namespace vorn
