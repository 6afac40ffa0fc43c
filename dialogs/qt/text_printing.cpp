/*
 * Lays a job out as a grid of fixed-width cells and paints it page by page. The whole text is
 * expanded and folded into one list first, so the number of pages is known before any is drawn and
 * a page is simply a slice of that list.
 */
#include "dialogs/qt/text_printing.h"

#include <QFontDatabase>
#include <QPainter>

#include "dialogs/qt/qt_text.h"

namespace vorn {

namespace {

constexpr int kTabWidth = 8;

QString ExpandTabs(const QString& line) {
  QString expanded;
  for (const QChar c : line) {
    if (c == QLatin1Char('\t')) {
      // Pads to the next multiple of eight: after 3 characters 8 - 3 % 8 gives 5 spaces, after 8
      // it gives a full 8.
      expanded += QString(kTabWidth - expanded.size() % kTabWidth, QLatin1Char(' '));
    } else {
      expanded += c;
    }
  }
  return expanded;
}

}  // namespace

int PrintTextJob(QPrinter& printer, const PrintJob& job) {
  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(10);
  painter.setFont(font);
  const QFontMetrics metrics(font, &printer);
  const QRect page = painter.viewport();
  const int line_height = metrics.lineSpacing();
  const int columns = std::max(1, page.width() / std::max(metrics.horizontalAdvance(QLatin1Char('M')), 1));
  // At least three rows, so body_rows below is at least 1 and can be divided by.
  const int rows = std::max(3, page.height() / std::max(line_height, 1));

  // The lines as printed: tabs expanded, long lines folded.
  QStringList printed;
  for (const std::string& line : job.document.lines) {
    const QString expanded = ExpandTabs(ToQString(line));
    // The folding loop makes no pass over an empty line, so its blank row is added here.
    if (expanded.isEmpty()) printed.push_back(QString());
    for (qsizetype at = 0; at < expanded.size(); at += columns) printed.push_back(expanded.mid(at, columns));
  }
  const int body_rows = rows - 2;  // the heading and a blank line under it
  // Rounds up: 121 rows at 60 to a page make 3 pages. An empty document still prints one page with
  // its heading.
  const int pages = std::max(1, static_cast<int>((printed.size() + body_rows - 1) / body_rows));
  for (int number = 1; number <= pages; ++number) {
    if (number > 1) printer.newPage();
    int y = line_height;
    painter.drawText(0, y, ToQString(job.title));
    const QString page_text = QStringLiteral("Page %1").arg(number);
    painter.drawText(page.width() - metrics.horizontalAdvance(page_text), y, page_text);
    y += 2 * line_height;
    const qsizetype first = static_cast<qsizetype>(number - 1) * body_rows;
    for (qsizetype row = first; row < std::min(printed.size(), first + body_rows); ++row) {
      painter.drawText(0, y, printed[row]);
      y += line_height;
    }
  }
  painter.end();
  return pages;
}

}  // namespace vorn
