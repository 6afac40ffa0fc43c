#pragma once
// Find message: the provider's extended message number of an environment file's [MESSAGES]
// section, for the validation results view.
//
// The section starts at the first line that is "[MESSAGES]" as a whole (without regard to
// case) and ends at the end of the file or at a line beginning with '['. The first line whose
// leading number (C atol rule) equals number is the message: its text is everything after the
// first blank or comma that follows the number ("600, Old." gives " Old."), at most width - 1
// characters. Lines are read in pieces of at most 299 characters.
//
// Number 0, a file that cannot be opened, no [MESSAGES] line, no such message or an empty text
// give string 504 ("No further information available.") and false.
//
// The messages of a file are read once into catalogs (the checker's) and read again only when
// the file is another or has changed since.
#include <string>
#include <string_view>

#include "checker/engine/core/message_catalogs.h"

namespace vorn {

class Machine;
class StringLoader;

bool FindMessage(Machine& machine, StringLoader& strings, MessageCatalogs& catalogs,
                 std::string_view environment_file, unsigned number, int width,
                 std::string& text);

}  // namespace vorn
