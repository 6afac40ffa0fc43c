/*
 * Answers a message number with its text out of a per-file cache that the caller owns. FindMessage
 * turns every failure of Lookup into the one fallback string. Lookup keys the cache by host path
 * and compares the file's stat data with the stored copy before trusting the texts. On a mismatch
 * ReadMessages parses the whole section in one pass, so further numbers of an unchanged file cost
 * one stat and one map search.
 */
#include "checker/engine/environment/message_lookup.h"

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <unordered_map>

#include "checker/engine/core/checker_strings.h"
#include "checker/engine/core/leading_number.h"
#include "checker/engine/core/line_reader.h"
#include "platform/dos_path.h"
#include "platform/machine.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

constexpr int kLineWidth = 300;

// The text of line when its leading number (atol rule) is number; nullopt otherwise.
std::optional<std::string_view> MessageText(std::string_view line, unsigned number) {
  // "600, Old." passes for 600: the digits end at index 3, the comma there is the cut, and the
  // text from index 4 is " Old.". A line with neither blank nor comma after its number gives an
  // empty text, not nullopt.
  if (LeadingNumber(line) != static_cast<std::int64_t>(number)) return std::nullopt;
  std::size_t end = line.find_first_not_of(" \t\n\v\f\r");
  if (end == std::string_view::npos) return std::nullopt;
  if (line[end] == '+' || line[end] == '-') ++end;
  end = line.find_first_not_of("0123456789", end);
  const std::size_t cut = line.find_first_of(" ,", end);
  if (cut == std::string_view::npos) return std::string_view();
  return line.substr(cut + 1);
}

std::unordered_map<std::int64_t, std::string> ReadMessages(Machine& machine,
                                                            std::string_view environment_file) {
  std::unordered_map<std::int64_t, std::string> texts;
  LineReader reader(machine, environment_file);
  bool in_section = false;
  while (const std::optional<std::string_view> line = reader.ReadPiece(kLineWidth)) {
    if (EqualsIgnoreCase(*line, "[MESSAGES]")) {
      in_section = true;
      break;
    }
  }
  if (!in_section) return texts;
  while (const std::optional<std::string_view> line = reader.ReadPiece(kLineWidth)) {
    if (!line->empty() && line->front() == '[') break;
    const std::int64_t number = LeadingNumber(*line);
    // Zero is also what a line without a number yields, so such lines drop out here. The upper
    // bound keeps the cast to unsigned below exact, and the count test lets the first line of a
    // number win, even when its text is empty.
    if (number <= 0 || number > std::numeric_limits<unsigned>::max() || texts.count(number) != 0) {
      continue;
    }
    if (const std::optional<std::string_view> text = MessageText(*line, static_cast<unsigned>(number))) {
      texts.emplace(number, std::string(*text));
    }
  }
  return texts;
}

// Device and inode tell another file under the same path; size and the modification time to the
// nanosecond tell a rewritten one.
bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// A report looks up a message for each of its rows: the file is read again only when it is
// another file or has changed since it was last read.
std::optional<std::string> Lookup(Machine& machine, MessageCatalogs& catalogs,
                                  std::string_view environment_file, unsigned number) {
  const std::optional<std::filesystem::path> host = machine.ToHost(environment_file);
  struct stat identity {};
  if (!host || ::stat(host->c_str(), &identity) != 0 || !S_ISREG(identity.st_mode)) {
    return std::nullopt;
  }
  MessageCatalog& catalog = catalogs[host->native()];
  // The texts are replaced as a whole, so messages deleted from the file vanish too, and the
  // identity stored with them is the one taken before reading.
  if (!SameFile(identity, catalog.identity)) {
    catalog.texts = ReadMessages(machine, environment_file);
    catalog.identity = identity;
  }
  const auto found = catalog.texts.find(number);
  if (found == catalog.texts.end() || found->second.empty()) return std::nullopt;
  return found->second;
}

}  // namespace

bool FindMessage(Machine& machine, StringLoader& strings, MessageCatalogs& catalogs,
                 std::string_view environment_file, unsigned number, int width,
                 std::string& text) {
  std::optional<std::string> found;
  if (number != 0) found = Lookup(machine, catalogs, environment_file, number);
  if (!found) {
    strings.Load(checker_string::kNoFurtherInformation, width, text);
    return false;
  }
  // The width counts a terminator: width 10 leaves at most 9 characters. A width of 0 or less
  // gives an empty text but still true.
  text = found->substr(0, width > 0 ? static_cast<std::size_t>(width - 1) : 0);
  return true;
}

}  // namespace vorn
