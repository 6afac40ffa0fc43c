/*
 * Reads a profile text once into sections and key lines, then answers look-ups through two hash
 * indexes, one of sections and one of keys. The constructor runs Parse, which ends in BuildIndex;
 * the index entries are offsets and sizes, so they hold only as long as text_ stays unchanged. A
 * look-up trims and hashes the name without regard to case, finds the section, then the key.
 * WithValue, WithoutKey and WithoutSection leave the document as it is and return a new text that
 * keeps the untouched bytes.
 */
#include "platform/ini_document.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/ascii_words.h"
#include "platform/dos_path.h"
#include "platform/profile_line.h"

namespace vorn {
namespace {

// The DOS end-of-file character: what follows it is not parsed, but edits carry it along.
constexpr char kCtrlZ = 0x1A;

// Spreads every bit of a hash over the low ones, which pick the index slot.
std::uint64_t Mix(std::uint64_t hash) {
  // Multiplication carries bits only upwards, so the shifts bring the high ones down.
  // FlatNameIndex takes the slot from the low bits and the tag from the top bits, so both ends
  // have to depend on the whole name.
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCDull;
  hash ^= hash >> 33;
  hash *= 0xC4CEB9FE1A85EC53ull;
  return hash ^ (hash >> 33);
}

// A hash of the upper-cased bytes, so that names equal without regard to case hash alike;
// seed joins another hash in (a key's joins its section's).
std::uint64_t HashFolded(std::string_view name, const FoldedEnds& ends, std::uint64_t seed) {
  constexpr std::uint64_t kMultiplier = 0xFF51AFD7ED558CCDull;
  std::uint64_t hash = (seed + name.size()) * 0x9E3779B97F4A7C15ull;
  hash = (hash ^ ends.first) * kMultiplier;
  hash = (hash ^ (hash >> 29) ^ ends.last) * kMultiplier;
  ForEachMiddleWord(name.data(), name.size(), [&](std::size_t, std::uint64_t word) {
    hash = (hash ^ (hash >> 29) ^ word) * kMultiplier;
    return true;
  });
  return Mix(hash);
}

std::uint32_t OffsetIn(const std::string& text, std::string_view part) {
  // An empty view need not point into text, so its pointer is not used. The cast loses nothing for
  // parts of the content, as Parse ends that at UINT32_MAX.
  return part.empty() ? 0 : static_cast<std::uint32_t>(part.data() - text.data());
}

// Whether a name looked up may be a key's name: none holds these, and IsKey relies on that.
bool MayBeKeyName(std::string_view name) {
  return std::none_of(name.begin(), name.end(), [](char c) { return c == '=' || c == '\n'; });
}

}  // namespace

// A trimmed name with its folded ends and hash worked out once, to be compared with many
// candidates. It holds only a view, so the characters must outlive it.
struct IniDocument::Name {
  // A key's hash joins its section's, so that the key's slot can be asked for before its
  // section has been found.
  Name(std::string_view trimmed, std::uint64_t section_hash = 0)
      : text(trimmed),
        ends(FoldEnds(trimmed.data(), trimmed.size())),
        hash(HashFolded(trimmed, ends, section_hash)) {}

  // Whether the bytes at other, as many as the name's, are the name without regard to case.
  bool IsAt(const char* other) const {
    return FoldEnds(other, text.size()) == ends && IsAtBeyondEnds(other);
  }
  // The same, once other's ends are known to be the name's.
  bool IsAtBeyondEnds(const char* other) const {
    return ForEachMiddleWord(text.data(), text.size(), [&](std::size_t at, std::uint64_t word) {
      return word == UpperCasedWord(LoadWord(other + at));
    });
  }

  std::string_view text;
  FoldedEnds ends;
  std::uint64_t hash;
};

IniDocument::IniDocument(std::string text) : text_(std::move(text)) { Parse(); }

void IniDocument::Parse() {
  const char* data = text_.data();
  const void* ctrl_z = std::memchr(data, kCtrlZ, text_.size());
  content_end_ = ctrl_z != nullptr ? static_cast<const char*>(ctrl_z) - data : text_.size();
  // Index entries keep 32-bit offsets, so text beyond that range is left unparsed rather than
  // given wrapped offsets.
  content_end_ = std::min<std::size_t>(content_end_, UINT32_MAX);
  const std::string_view content(data, content_end_);

  std::size_t first_lf = content.find('\n');
  // The first line feed decides which line end the edits write; without a carriage return before
  // it, that is a bare line feed. The test for 0 keeps the look at the preceding character inside
  // the text.
  if (first_lf != std::string_view::npos && (first_lf == 0 || content[first_lf - 1] != '\r')) {
    line_end_ = "\n";
  }

  // Every line might be a key line.
  const std::size_t line_count = static_cast<std::size_t>(std::count(content.begin(), content.end(), '\n')) + 1;
  keys_.reserve(line_count);
  for (std::size_t begin = 0; begin < content_end_;) {
    std::size_t lf = content.find('\n', begin);
    Line line{begin, content_end_, content_end_};
    if (lf != std::string_view::npos) {
      // For "A=1\r\n" at offset 0 the line feed is at 4, so end is 3 and next is 5. A last line
      // without a line feed has end equal to next, which is how WithValue recognises it.
      line.end = lf > begin && content[lf - 1] == '\r' ? lf - 1 : lf;
      line.next = lf + 1;
    }
    begin = line.next;
    const ProfileLine classified = ClassifyProfileLine(content.substr(line.begin, line.end - line.begin));
    if (classified.kind == ProfileLine::Kind::kHeader) {
      if (!sections_.empty()) {
        // A section's end is known only when the next header comes, or after the loop for the last
        // one, whose text_end is already the content's end.
        sections_.back().text_end = line.begin;
        sections_.back().end_key = keys_.size();
      }
      sections_.push_back({classified.name, line.begin, content_end_, keys_.size(), 0, false});
      continue;
    }
    // Keys above the first header belong to no section and cannot be looked up. Such lines, like
    // comments and blank ones, remain in text_ and so survive edits.
    if (classified.kind != ProfileLine::Kind::kKey || sections_.empty()) continue;
    keys_.push_back({OffsetIn(text_, classified.name), static_cast<std::uint32_t>(classified.name.size()),
                     static_cast<std::uint32_t>(classified.value.data() - data),
                     static_cast<std::uint32_t>(classified.value.size())});
  }
  if (!sections_.empty()) sections_.back().end_key = keys_.size();
  BuildIndex();
}

// The first of several equal names wins, for sections as for keys within a section: Insert refuses
// the later ones. A refused section is marked as not indexed and its keys are left out as well, so
// with [A] X=1 followed by [a] Y=2, Y is not found.
void IniDocument::BuildIndex() {
  section_index_.Reset(sections_.size());
  std::size_t names_size = 0;
  for (const Section& section : sections_) names_size += section.name.size();
  section_names_.reserve(names_size);
  std::size_t indexed_keys = 0;
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    Section& section = sections_[s];
    const Name name(section.name);
    const IndexedSection entry{0, static_cast<std::uint32_t>(s),
                               static_cast<std::uint32_t>(section_names_.size()),
                               static_cast<std::uint32_t>(section.name.size()), name.ends};
    section.indexed = section_index_.Insert(
        name.hash, entry, [&](const IndexedSection& other) { return IsSection(other, name); });
    // Appended only after a successful insert, at the very offset the entry was given; a refused
    // name takes no room.
    if (section.indexed) section_names_.append(section.name);
    if (section.indexed) indexed_keys += section.end_key - section.first_key;
  }
  key_index_.Reset(indexed_keys);
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    if (!sections_[s].indexed) continue;
    const std::uint64_t section_hash = Name(sections_[s].name).hash;
    for (std::size_t k = sections_[s].first_key; k < sections_[s].end_key; ++k) {
      const KeyLine& key = keys_[k];
      const std::size_t name_end = std::size_t{key.name_begin} + key.name_size;
      // Distances are kept in one byte to keep the entry small. kFar marks one that is too long,
      // and FindIndexedKey then reads the exact figures from keys_.
      const auto near = [](std::size_t distance) {
        return static_cast<std::uint8_t>(std::min<std::size_t>(distance, IndexedKey::kFar));
      };
      const IndexedKey entry{key.name_begin, 0, near(key.value_size == 0 ? 0 : key.value_begin - name_end),
                             near(key.value_size)};
      const Name name(NameOf(key), section_hash);
      key_index_.Insert(name.hash, entry, [&](const IndexedKey& other) {
        return IsKey(other, sections_[s], name);
      });
    }
  }
}

IniDocument::Line IniDocument::LineAt(std::size_t offset) const {
  const std::string_view content(text_.data(), content_end_);
  // Searching from offset - 1 lets an offset that is itself a line feed belong to the line it
  // ends. At 0 the subtraction would wrap round and search the whole content, hence the separate
  // case.
  const std::size_t previous_lf = offset == 0 ? std::string_view::npos : content.rfind('\n', offset - 1);
  Line line{previous_lf == std::string_view::npos ? 0 : previous_lf + 1, content_end_, content_end_};
  const std::size_t lf = content.find('\n', offset);
  if (lf != std::string_view::npos) {
    line.end = lf > line.begin && content[lf - 1] == '\r' ? lf - 1 : lf;
    line.next = lf + 1;
  }
  return line;
}

std::string_view IniDocument::NameOf(const KeyLine& key) const {
  return std::string_view(text_).substr(key.name_begin, key.name_size);
}

std::string_view IniDocument::ValueOf(const KeyLine& key) const {
  return std::string_view(text_).substr(key.value_begin, key.value_size);
}

std::size_t IniDocument::WrittenValueBegin(const KeyLine& key) const {
  // The name is what precedes the line's first '=', trimmed: only blanks lie between them.
  const std::size_t line_end = LineAt(key.name_begin).end;
  // In "Size = 10" at offset 0 the '=' is at 5 and the result is 7, so a new value keeps the
  // name's spelling and the blanks around the sign.
  std::size_t at = text_.find('=', std::size_t{key.name_begin} + key.name_size) + 1;
  while (at < line_end && (text_[at] == ' ' || text_[at] == '\t')) ++at;
  return at;
}

std::optional<std::size_t> IniDocument::FindSection(std::string_view name) const {
  return FindSection(Name(TrimProfileText(name)));
}

std::optional<std::size_t> IniDocument::FindSection(const Name& name) const {
  const IndexedSection* found = section_index_.Find(
      name.hash, [&](const IndexedSection& s) { return IsSection(s, name); });
  if (found == nullptr) return std::nullopt;
  return found->number;
}

std::optional<IniDocument::FoundKey> IniDocument::FindIndexedKey(std::size_t section,
                                                                 const Name& key) const {
  const std::string_view trimmed = key.text;
  const Section& in = sections_[section];
  const IndexedKey* found = key_index_.Find(key.hash, [&](const IndexedKey& entry) {
    // The value's end may lie in the next cache line: it is asked for while the name is read.
    const std::size_t value_end = std::size_t{entry.name_begin} + trimmed.size() + entry.value_skip + entry.value_size;
    __builtin_prefetch(text_.data() + std::min(value_end, content_end_));
    return IsKey(entry, in, key);
  });
  // Only a name that holds neither '=' nor a line end can be found as a key's: such a name is
  // refused here, where few look-ups come.
  if (found == nullptr || !MayBeKeyName(trimmed)) return std::nullopt;
  // Otherwise the value is worked out from the entry: for "Path=C:\X" with the name at 10, the
  // name's 4 characters and a skip of 1 put the value at 15, without touching keys_.
  if (found->value_skip == IndexedKey::kFar || found->value_size == IndexedKey::kFar) {
    return FoundKey{found->name_begin, ValueOf(KeyLineAt(section, found->name_begin))};
  }
  const std::size_t value_begin = found->name_begin + trimmed.size() + found->value_skip;
  return FoundKey{found->name_begin, std::string_view(text_).substr(value_begin, found->value_size)};
}

std::string_view IniDocument::SectionName(const IndexedSection& section) const {
  return std::string_view(section_names_).substr(section.name_begin, section.name_size);
}

bool IniDocument::IsSection(const IndexedSection& entry, const Name& name) const {
  return entry.name_size == name.text.size() && entry.ends == name.ends &&
         name.IsAtBeyondEnds(section_names_.data() + entry.name_begin);
}

bool IniDocument::IsKey(const IndexedKey& entry, const Section& section,
                        const Name& name) const {
  // A key's name is what precedes the first '=' of its line, trimmed: so name, which holds
  // neither '=' nor a line end, is the name of the key whose name begins there exactly when
  // it is spelled there and only blanks separate it from an '='.
  if (entry.name_begin < section.text_begin || entry.name_begin >= section.text_end) return false;
  const std::string_view content(text_.data(), content_end_);
  if (content.size() - entry.name_begin < name.text.size() ||
      !name.IsAt(content.data() + entry.name_begin)) {
    return false;
  }
  std::size_t after = entry.name_begin + name.text.size();
  while (after < content.size() && (content[after] == ' ' || content[after] == '\t')) ++after;
  // The entry does not store the name's length, so this check is what keeps "Pat" from matching
  // "Path=1": an 'h' follows where blanks or '=' must.
  return after < content.size() && content[after] == '=';
}

const IniDocument::KeyLine* IniDocument::FindKey(std::size_t section, std::string_view key) const {
  const std::optional<FoundKey> found =
      FindIndexedKey(section, Name(TrimProfileText(key), Name(sections_[section].name).hash));
  if (!found) return nullptr;
  return &KeyLineAt(section, found->name_begin);
}

// A binary search that needs name_begin to rise through the section; Parse adds keys in text
// order. The result is not checked, so name_begin must be that of a key in this section.
const IniDocument::KeyLine& IniDocument::KeyLineAt(std::size_t section, std::size_t name_begin) const {
  const Section& in = sections_[section];
  const auto first = keys_.begin() + static_cast<std::ptrdiff_t>(in.first_key);
  const auto last = keys_.begin() + static_cast<std::ptrdiff_t>(in.end_key);
  return *std::lower_bound(first, last, name_begin,
                           [](const KeyLine& k, std::size_t at) { return k.name_begin < at; });
}

std::optional<std::string_view> IniDocument::Value(std::string_view section,
                                                   std::string_view key) const {
  const Name section_name(TrimProfileText(section));
  const Name key_name(TrimProfileText(key), section_name.hash);
  key_index_.Prefetch(key_name.hash);  // its slot comes in while the section is found
  std::optional<std::size_t> found = FindSection(section_name);
  if (!found) return std::nullopt;
  const std::optional<FoundKey> indexed = FindIndexedKey(*found, key_name);
  // A missing section or key gives nullopt, whereas a key with nothing after its '=' gives an
  // empty view. The view points into text_ and must not outlive the document.
  if (!indexed) return std::nullopt;
  return indexed->value;
}

std::vector<std::string> IniDocument::Keys(std::string_view section) const {
  std::vector<std::string> names;
  std::optional<std::size_t> found = FindSection(section);
  if (!found) return names;
  const Section& s = sections_[*found];
  for (std::size_t k = s.first_key; k < s.end_key; ++k) {
    // A line is listed only if a look-up of its name leads back to it, so "A=1" followed by "a=2"
    // yields just "A".
    if (FindKey(*found, NameOf(keys_[k])) == &keys_[k]) names.emplace_back(NameOf(keys_[k]));
  }
  return names;
}

bool IniDocument::HasSection(std::string_view section) const {
  return FindSection(section).has_value();
}

std::string IniDocument::Splice(std::size_t begin, std::size_t end, std::string_view insert) const {
  std::string result;
  result.reserve(text_.size() - (end - begin) + insert.size());
  result.append(text_, 0, begin);
  result.append(insert);
  result.append(text_, end);
  return result;
}

std::string IniDocument::WithValue(std::string_view section, std::string_view key,
                                   std::string_view value) const {
  std::string key_line = std::string(TrimProfileText(key)) + "=" + std::string(value);
  key_line += line_end_;
  std::optional<std::size_t> found = FindSection(section);
  if (found) {
    if (const KeyLine* existing = FindKey(*found, key)) {
      // Replaces up to the line's end but not the line end itself, so blanks after the old value
      // go and the line keeps its own ending.
      return Splice(WrittenValueBegin(*existing), LineAt(existing->name_begin).end, value);
    }
    const Section& s = sections_[*found];
    // The new line goes behind the section's last key, or behind its header when it has none, and
    // so ahead of blank lines and comments that follow.
    const Line anchor = LineAt(s.end_key > s.first_key ? keys_[s.end_key - 1].name_begin : s.text_begin);
    if (anchor.next > anchor.end) return Splice(anchor.next, anchor.next, key_line);
    // The anchor is an unfinished last line and has to be ended first: "[A]\nX=1" with Y=2 added
    // becomes "[A]\nX=1\nY=2\n".
    return Splice(anchor.end, anchor.end, std::string(line_end_) + key_line);
  }
  std::string insert;
  if (content_end_ > 0) {
    // The offset of the last character is used because content_end_ itself would give the empty
    // line after a final line feed. An unfinished line is ended, then a blank line is put in
    // unless the last one is blank: "X=1\n" is followed by "\n[B]\n".
    const Line last = LineAt(content_end_ - 1);
    if (last.next == last.end) insert += line_end_;
    if (!TrimProfileText(std::string_view(text_).substr(last.begin, last.end - last.begin)).empty()) {
      insert += line_end_;
    }
  }
  insert += "[" + std::string(TrimProfileText(section)) + "]";
  insert += line_end_;
  insert += key_line;
  return Splice(content_end_, content_end_, insert);
}

// Removes each line of that name in the section, not just the one look-ups find; otherwise a later
// duplicate would come to light with its old value.
std::string IniDocument::WithoutKey(std::string_view section, std::string_view key) const {
  std::optional<std::size_t> found = FindSection(section);
  if (!found) return text_;
  const Section& s = sections_[*found];
  const std::string_view name = TrimProfileText(key);
  std::vector<Range> lines;
  for (std::size_t k = s.first_key; k < s.end_key; ++k) {
    if (!EqualsIgnoreCase(NameOf(keys_[k]), name)) continue;
    const Line line = LineAt(keys_[k].name_begin);
    lines.push_back({line.begin, line.next});
  }
  return Without(lines);
}

// Sections that repeat the name go too, for they would become visible once the first is gone. Each
// is cut from its header up to the next header or the content's end.
std::string IniDocument::WithoutSection(std::string_view section) const {
  const std::string_view name = TrimProfileText(section);
  std::vector<Range> sections;
  for (const Section& s : sections_) {
    if (!EqualsIgnoreCase(s.name, name)) continue;
    sections.push_back({s.text_begin, s.text_end});
  }
  return Without(sections);
}

// Ranges are half-open and must be in ascending order without overlap, or range.begin - kept would
// wrap; both callers collect them in text order. Cutting {2,4} and {6,8} from "0123456789" leaves
// "014589".
std::string IniDocument::Without(const std::vector<Range>& ranges) const {
  std::string result;
  result.reserve(text_.size());
  std::size_t kept = 0;
  for (const Range& range : ranges) {
    result.append(text_, kept, range.begin - kept);
    kept = range.end;
  }
  result.append(text_, kept);
  return result;
}

}  // namespace vorn
