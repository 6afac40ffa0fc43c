/*
 * Converts text between the dialogs' Latin-1 bytes and Qt strings, and prepares control texts for
 * display.
 */
#include "dialogs/qt/qt_text.h"

namespace vorn {

QString ToQString(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQString(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar c : text) bytes += c.unicode() <= 0xFF ? static_cast<char>(c.unicode()) : '?';
  return bytes;
}

QString ToDisplayText(std::string_view text) {
  QString shown = ToQString(text);
  // Pairs go first; otherwise CR LF would turn into two line breaks.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

QString StripMnemonic(const QString& text) {
  QString plain;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // The character after a mark is copied unseen, so "&&" leaves one &; a lone & at the end
    // stays.
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    plain += text[i];
  }
  return plain;
}

}  // namespace vorn
