#pragma once
// Texts between the dialogs (bytes in the ANSI code page, which for the characters our
// programs show is Latin-1) and Qt. A character Latin-1 cannot hold becomes '?'.
#include <QString>
#include <string>
#include <string_view>

namespace vorn {

QString ToQString(std::string_view text);
std::string FromQString(const QString& text);
// A control text for Qt: CR LF and CR become line breaks; the & marks stay for the widget.
QString ToDisplayText(std::string_view text);
// "&Open" is "Open", "A && B" is "A & B": a text without its mnemonic mark.
QString StripMnemonic(const QString& text);

}  // namespace vorn
