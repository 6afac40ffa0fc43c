/*
 * Collects the names of a record list into one packed block, from a file, a text in memory or the
 * validation records. The list readers skip to the section heading, then to the begin marker, and
 * cut one name from each remaining piece until the end marker. Validation names come from
 * RulesRecordReader instead, but go through the same NameList::Add. Reserve must come before the
 * first Add, which grows the block but never creates it. A failed allocation or an empty result
 * gives nullopt, never a partial list.
 */
#include "checker/engine/environment/name_list_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "checker/engine/core/line_reader.h"
#include "checker/engine/core/memory_allocator.h"
#include "checker/engine/environment/rules_record_reader.h"
#include "platform/ascii_words.h"
#include "platform/dos_path.h"

namespace vorn {
namespace {

// Bounds a piece, and so a name cut from it, to 127 characters, which is what lets the length fit
// in the single byte that Add writes.
constexpr int kLineWidth = 128;
constexpr std::size_t kNamesBlock = 2048;  // the first block

// Copies text over to with its ASCII letters lower-cased, eight bytes at a time. Every word is
// read from text, never from what was just written, and the last one may overlap the one
// before.
void CopyLowered(std::string_view text, char* to) {
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  const auto copy_word = [&](std::size_t at) {
    const std::uint64_t word = LowerCasedWord(LoadWord(text.data() + at));
    std::memcpy(to + at, &word, kWord);
  };
  // Below eight bytes the final copy_word would start before the text, as size minus 8 would wrap
  // around.
  if (text.size() < kWord) {
    for (std::size_t i = 0; i < text.size(); ++i) to[i] = ToLowerAscii(text[i]);
    return;
  }
  // For 20 bytes the loop copies words at 0 and 8, and the last word starts at 12, writing bytes
  // 12 to 15 a second time with the same values. For exactly 8 the loop does nothing and the last
  // word does it all.
  for (std::size_t i = 0; i + kWord < text.size(); i += kWord) copy_word(i);
  copy_word(text.size() - kWord);
}

// "APP.EXE=1,2" gives "APP.EXE". A piece that begins with a blank, tab or '=' gives an empty name,
// which still takes an entry of one length byte.
std::string_view CutName(std::string_view text) {
  std::size_t cut = 0;
  while (cut < text.size() && text[cut] != ' ' && text[cut] != '=' && text[cut] != '\t') ++cut;
  return text.substr(0, cut);
}

// The pieces of a reader, each shown to the watcher (when there is one) as it is read.
class WatchedReader {
 public:
  WatchedReader(LineReader& reader, NameListWatcher* watcher)
      : reader_(reader), watcher_(watcher) {}

  std::optional<std::string_view> Next() {
    const std::optional<std::string_view> piece = reader_.ReadPiece(kLineWidth);
    if (piece && watcher_ != nullptr) watcher_->Piece(*piece);
    return piece;
  }

 private:
  LineReader& reader_;
  NameListWatcher* watcher_;
};

bool ReadUntilWholeLine(WatchedReader& reader, std::string_view marker) {
  while (const std::optional<std::string_view> line = reader.Next()) {
    if (EqualsIgnoreCase(*line, marker)) return true;
  }
  return false;
}

}  // namespace

bool NameList::Reserve(MemoryAllocator& allocator) {
  capacity_ = kNamesBlock;
  return allocator.Allocate([&] { names_ = std::make_unique_for_overwrite<char[]>(capacity_); });
}

bool NameList::Add(MemoryAllocator& allocator, std::string_view name) {
  // The extra 1 is the length byte. With 2040 bytes used, a name of 12 needs 2053 and the block
  // grows to 4096. One doubling is always enough, since an entry takes at most 128 bytes and the
  // block has at least 2048.
  if (size_ + name.size() + 1 > capacity_) {
    // Doubling rather than the old 2048-byte steps keeps ten thousand names from being
    // copied over and over.
    capacity_ *= 2;
    if (!allocator.Allocate([&] {
          std::unique_ptr<char[]> larger = std::make_unique_for_overwrite<char[]>(capacity_);
          std::memcpy(larger.get(), names_.get(), size_);
          names_ = std::move(larger);
        })) {
      return false;
    }
  }
  names_[size_] = static_cast<char>(name.size());
  CopyLowered(name, names_.get() + size_ + 1);
  size_ += name.size() + 1;
  ++count_;
  return true;
}

std::optional<NameList> ReadNameList(MemoryAllocator& allocator, LineReader& line_reader,
                                     const RecordListFormat& format, NameListWatcher* watcher) {
  WatchedReader reader(line_reader, watcher);
  NameList list;
  if (!list.Reserve(allocator)) return std::nullopt;

  const std::string heading = "[" + std::string(format.section) + "]";
  bool in_section = false;
  while (const std::optional<std::string_view> line = reader.Next()) {
    // The heading needs only to begin the piece, so text after the ']' does no harm, whereas both
    // markers must fill theirs.
    if (StartsWithIgnoreCase(*line, heading)) {
      in_section = true;
      break;
    }
  }
  if (!in_section || !ReadUntilWholeLine(reader, format.begin_marker)) return std::nullopt;

  while (const std::optional<std::string_view> line = reader.Next()) {
    if (EqualsIgnoreCase(*line, format.end_marker)) break;
    if (line->empty() || line->front() == ';') continue;
    const std::string_view name = CutName(*line);
    if (!list.Add(allocator, name)) return std::nullopt;
    // Told only after Add succeeded, so the watcher's n-th name is the list's n-th entry, and
    // before the next piece is read, as the name is a view into the current one.
    if (watcher != nullptr) watcher->Name(name);
  }
  if (list.count_ == 0) return std::nullopt;
  return list;
}

std::optional<NameList> ReadNameList(Machine& machine, MemoryAllocator& allocator,
                                     std::string_view environment_file,
                                     const RecordListFormat& format) {
  LineReader reader(machine, environment_file);
  return ReadNameList(allocator, reader, format);
}

std::optional<NameList> ReadValidationNames(Machine& machine, MemoryAllocator& allocator,
                                            std::string_view environment_file) {
  NameList list;
  if (!list.Reserve(allocator)) return std::nullopt;
  RulesRecordReader records(machine, environment_file);
  if (!records.FindValidationBlock()) return std::nullopt;
  // The file kind is the lowest of the record kinds, so no record can end this loop early: the
  // nested kinds are passed over and only VA_END or the end of the file stops it.
  while (records.ReadNext(record_kind::kFile)) {
    const std::optional<std::string_view> name = FileRecordName(records.record());
    if (name && !list.Add(allocator, *name)) return std::nullopt;
  }
  if (list.count_ == 0) return std::nullopt;
  return list;
}

std::optional<NameList> ReadNameListFromText(MemoryAllocator& allocator, std::string_view text,
                                             const RecordListFormat& format,
                                             NameListWatcher* watcher) {
  LineReader reader(text);
  return ReadNameList(allocator, reader, format, watcher);
}

}  // namespace vorn
