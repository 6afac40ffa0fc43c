#include "checker/engine/environment/name_list_reader.h"

#include <cstddef>

#include "checker/engine/core/leading_number.h"
#include "checker/engine/core/line_reader.h"
#include "checker/engine/core/memory_allocator.h"
#include "platform/dos_path.h"

namespace vorn {
namespace {

constexpr int kLineWidth = 128;
constexpr std::size_t kNamesBlock = 2048;  // the first block

// The n-th (1-based) '|' field, runs of '|' counting as one separator; empty when missing.
std::string_view Field(std::string_view line, int n) {
  std::size_t position = 0;
  for (int field = 1;; ++field) {
    while (position < line.size() && line[position] == '|') ++position;
    if (position == line.size()) return {};
    std::size_t end = line.find('|', position);
    if (end == std::string_view::npos) end = line.size();
    if (field == n) return line.substr(position, end - position);
    position = end;
  }
}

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

std::optional<NameList> ReadNameList(MemoryAllocator& allocator, LineReader& reader,
                                     const RecordListFormat& format) {
  NameList list;
  if (!allocator.Allocate([&] { list.names_.reserve(kNamesBlock); })) return std::nullopt;
  std::size_t capacity = kNamesBlock;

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
    std::string_view text = *line;
    if (format.validation_records) {
      if (LeadingNumber(text) != 10) continue;
      text = Field(text, 6);
      if (text.empty()) continue;
    }
    const std::string_view name = CutName(text);
    if (list.names_.size() + name.size() + 1 > capacity) {
      // Doubling rather than the old 2048-byte steps keeps ten thousand names from being
      // copied over and over.
      capacity *= 2;
      if (!allocator.Allocate([&] { list.names_.reserve(capacity); })) return std::nullopt;
    }
    const std::size_t start = list.names_.size();
    list.names_.append(name);
    list.names_.push_back('\0');
    for (std::size_t i = start; i < list.names_.size(); ++i) {
      char& c = list.names_[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    ++list.count_;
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

std::optional<NameList> ReadNameListFromText(MemoryAllocator& allocator, std::string_view text,
                                             const RecordListFormat& format) {
  LineReader reader(text);
  return ReadNameList(allocator, reader, format);
}

}  // namespace vorn
