#include "checker/engine/environment/name_list_reader.h"

#include <cstddef>

#include "checker/engine/core/line_reader.h"
#include "checker/engine/core/memory_allocator.h"
#include "checker/engine/environment/rules_record_reader.h"
#include "platform/dos_path.h"

namespace vorn {
namespace {

constexpr int kLineWidth = 128;
constexpr std::size_t kNamesBlock = 2048;  // the first block

std::string_view CutName(std::string_view text) {
  const std::size_t cut = text.find_first_of(" =\t");
  return cut == std::string_view::npos ? text : text.substr(0, cut);
}

bool ReadUntilWholeLine(LineReader& reader, std::string_view marker) {
  while (const std::optional<std::string_view> line = reader.ReadPiece(kLineWidth)) {
    if (EqualsIgnoreCase(*line, marker)) return true;
  }
  return false;
}

}  // namespace

bool NameList::Reserve(MemoryAllocator& allocator) {
  capacity_ = kNamesBlock;
  return allocator.Allocate([&] { names_.reserve(capacity_); });
}

bool NameList::Add(MemoryAllocator& allocator, std::string_view name) {
  if (names_.size() + name.size() + 1 > capacity_) {
    // Doubling rather than the old 2048-byte steps keeps ten thousand names from being
    // copied over and over.
    capacity_ *= 2;
    if (!allocator.Allocate([&] { names_.reserve(capacity_); })) return false;
  }
  const std::size_t start = names_.size();
  names_.append(name);
  names_.push_back('\0');
  for (std::size_t i = start; i < names_.size(); ++i) {
    char& c = names_[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  ++count_;
  return true;
}

std::optional<NameList> ReadNameList(MemoryAllocator& allocator, LineReader& reader,
                                     const RecordListFormat& format) {
  NameList list;
  if (!list.Reserve(allocator)) return std::nullopt;

  const std::string heading = "[" + std::string(format.section) + "]";
  bool in_section = false;
  while (const std::optional<std::string_view> line = reader.ReadPiece(kLineWidth)) {
    if (StartsWithIgnoreCase(*line, heading)) {
      in_section = true;
      break;
    }
  }
  if (!in_section || !ReadUntilWholeLine(reader, format.begin_marker)) return std::nullopt;

  while (const std::optional<std::string_view> line = reader.ReadPiece(kLineWidth)) {
    if (EqualsIgnoreCase(*line, format.end_marker)) break;
    if (line->empty() || line->front() == ';') continue;
    if (!list.Add(allocator, CutName(*line))) return std::nullopt;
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
  while (records.ReadNext(record_kind::kFile)) {
    const std::optional<std::string_view> name = FileRecordName(records.record());
    if (name && !list.Add(allocator, *name)) return std::nullopt;
  }
  if (list.count_ == 0) return std::nullopt;
  return list;
}

std::optional<NameList> ReadNameListFromText(MemoryAllocator& allocator, std::string_view text,
                                             const RecordListFormat& format) {
  LineReader reader(text);
  return ReadNameList(allocator, reader, format);
}

}  // namespace vorn
