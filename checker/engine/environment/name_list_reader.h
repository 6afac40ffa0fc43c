#pragma once
// The names of one record list of an environment file: the file names that a version,
// monitor or validation group is built from.
//
// The reader looks for the first line beginning with "[" section "]" (without regard to
// case), then, from there on and across later section headings, for the first line that is
// the begin marker as a whole (without regard to case); the lines after it up to the end
// marker, again a whole line, or the end of the file are the list. Lines are read in pieces
// of at most 127 characters, so a longer line gives several names. Empty lines and lines
// beginning with ';' are skipped. A name is cut at its first blank, '=' or tab and
// lower-cased.
//
// The names of the validation group are the file names of the file records (kind 10) of
// [VALIDATE1], read by the validation's own record reader (rules_record_reader.h): a name is
// the record's sixth '|' field, empty fields not counted, as FileRecordName gives it (a
// record without a sixth field gives no name), lower-cased. So every line that the validation
// takes for a file record gives exactly one entry, and no other line gives one.
//
// Nothing comes back when the file cannot be opened, lacks the section or the begin marker,
// lists no names, or memory for the names runs out and the user cancels; nothing is shown
// then except the memory question.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vorn {

class LineReader;
class Machine;
class MemoryAllocator;

struct RecordListFormat {
  std::string_view section;         // "FILES1"
  std::string_view begin_marker;    // "FS_BEGIN"
  std::string_view end_marker;      // "FS_END"
};

inline constexpr RecordListFormat kVersionRecordList{"FILES1", "FS_BEGIN", "FS_END"};
inline constexpr RecordListFormat kMonitorRecordList{"MONITOR1", "MN_BEGIN", "MN_END"};

// Sees what a reading of the names goes through: every piece read, in order, then, right
// after a piece that gives a name, that name (as cut, before lower-casing: a view into the
// piece).
class NameListWatcher {
 public:
  virtual void Piece(std::string_view piece) = 0;
  virtual void Name(std::string_view name) = 0;

 protected:
  ~NameListWatcher() = default;
};

// The names in file order, each after a byte that holds its length (a name has at most 127
// characters), gathered in one block of 2048 bytes that doubles whenever it is full. The
// length before each name spares a search for its end when the names are visited.
class NameList {
 public:
  int count() const { return count_; }
  // Calls visit(std::string_view name) for each name in order.
  template <typename Visit>
  void ForEach(Visit visit) const {
    const char* at = names_.get();
    for (int i = 0; i < count_; ++i) {
      const auto size = static_cast<unsigned char>(*at);
      visit(std::string_view(at + 1, size));
      at += 1 + size;
    }
  }

 private:
  friend std::optional<NameList> ReadNameList(MemoryAllocator&, LineReader&,
                                              const RecordListFormat&, NameListWatcher*);
  friend std::optional<NameList> ReadValidationNames(Machine&, MemoryAllocator&,
                                                     std::string_view);
  // The first block; false when memory cannot be had.
  bool Reserve(MemoryAllocator& allocator);
  // Appends the name lower-cased; false when memory cannot be had.
  bool Add(MemoryAllocator& allocator, std::string_view name);

  // Left unset beyond size_: nothing is written twice.
  std::unique_ptr<char[]> names_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  int count_ = 0;
};

std::optional<NameList> ReadNameList(Machine& machine, MemoryAllocator& allocator,
                                     std::string_view environment_file,
                                     const RecordListFormat& format);
// The same from the bytes of an environment file already read (a profile snapshot's text),
// so that one read of the file serves both the names and their values; the pieces a watcher
// sees are then views into text.
std::optional<NameList> ReadNameListFromText(MemoryAllocator& allocator, std::string_view text,
                                             const RecordListFormat& format,
                                             NameListWatcher* watcher = nullptr);
// The same from the pieces of a reader, from where it stands.
std::optional<NameList> ReadNameList(MemoryAllocator& allocator, LineReader& reader,
                                     const RecordListFormat& format,
                                     NameListWatcher* watcher = nullptr);
// The names of the validation group (above); nothing in the same cases.
std::optional<NameList> ReadValidationNames(Machine& machine, MemoryAllocator& allocator,
                                            std::string_view environment_file);

}  // namespace vorn
