#include "checker/engine/environment/listed_values.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/dos_path.h"
#include "platform/profile_line.h"

namespace vorn {
namespace {

constexpr char kCtrlZ = 0x1A;

std::uint64_t Word(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

std::uint32_t HalfWord(const char* bytes) {
  std::uint32_t half = 0;
  std::memcpy(&half, bytes, sizeof half);
  return half;
}

// A hash of the key's bytes with the ASCII case bit set, so that keys equal without regard to
// case hash alike (other bytes may then collide, which the comparison of the keys settles).
std::uint64_t FoldedHash(std::string_view key) {
  constexpr std::uint64_t kCaseBits = 0x2020202020202020ull;
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  const char* const bytes = key.data();
  const std::size_t size = key.size();
  std::uint64_t hash = size * kMultiplier;
  std::uint64_t tail = 0;
  if (size >= 8) {
    std::size_t i = 0;
    for (; i + 8 < size; i += 8) {
      hash = (hash ^ (Word(bytes + i) | kCaseBits)) * kMultiplier;
      hash ^= hash >> 29;
    }
    tail = Word(bytes + size - 8);  // the last eight bytes, overlapping the words before
  } else if (size >= 4) {
    tail = HalfWord(bytes) | std::uint64_t{HalfWord(bytes + size - 4)} << 32;
  } else {
    for (std::size_t i = 0; i < size; ++i) {
      tail |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    }
  }
  hash = (hash ^ (tail | kCaseBits)) * kMultiplier;
  // The final mix of MurmurHash3, so that every bit of the key reaches every bit used.
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCDull;
  hash ^= hash >> 33;
  hash *= 0xC4CEB9FE1A85EC53ull;
  return hash ^ (hash >> 33);
}

// Whether the line is a key line of the plainest form, nearly every line of a list: its first
// character is its key's (no blank, ';' or '['), and no blank or tab comes right before its
// first '='. Its key is then all that comes before that '=', as ClassifyProfileLine finds it,
// and its value is found without looking at the line a second time.
bool IsPlainKeyLine(std::string_view line, std::string_view& key, std::string_view& value) {
  if (line.empty() || line.front() == ' ' || line.front() == '\t' || line.front() == ';' ||
      line.front() == '[') {
    return false;
  }
  const void* found = std::memchr(line.data(), '=', line.size());
  if (found == nullptr) return false;
  const auto equals = static_cast<std::size_t>(static_cast<const char*>(found) - line.data());
  if (equals == 0 || line[equals - 1] == ' ' || line[equals - 1] == '\t') return false;
  key = line.substr(0, equals);
  value = ProfileKeyValue(line.substr(equals + 1));
  return true;
}

}  // namespace

ListedValues::ListedValues(std::string_view text, std::string_view section)
    : text_(text), section_(section), usable_(text.size() < kNone) {}

void ListedValues::Piece(std::string_view piece) {
  piece_has_value_ = false;
  if (!usable_ || phase_ == Phase::kAfterSection) return;
  try {
    Follow(piece);
  } catch (const std::bad_alloc&) {
    usable_ = false;
  }
}

void ListedValues::Follow(std::string_view piece) {
  const bool begins_line = piece.data() == text_.data() || piece.data()[-1] == '\n';
  if (!begins_line) return;
  const std::string_view text = LineOf(piece);
  std::string_view key;
  std::string_view value;
  if (!IsPlainKeyLine(text, key, value)) {
    const ProfileLine line = ClassifyProfileLine(text);
    if (line.kind == ProfileLine::Kind::kHeader) {
      if (phase_ == Phase::kInSection) {
        phase_ = Phase::kAfterSection;
      } else if (EqualsIgnoreCase(line.name, section_)) {
        phase_ = Phase::kInSection;
      }
      return;
    }
    if (line.kind != ProfileLine::Kind::kKey) return;
    key = line.name;
    value = line.value;
  }
  if (phase_ != Phase::kInSection || !AddKey(key)) return;
  piece_has_value_ = true;
  piece_key_ = key;
  piece_value_ = value;
}

std::string_view ListedValues::LineOf(std::string_view piece) const {
  const auto begin = static_cast<std::size_t>(piece.data() - text_.data());
  const std::size_t end = begin + piece.size();
  // Nearly every piece is its whole line, ended by CR LF or LF.
  if (end == text_.size() || text_[end] == '\n' ||
      (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n')) {
    return piece;
  }
  std::string_view rest = text_.substr(end);
  const std::size_t lf = rest.find('\n');
  rest = rest.substr(0, lf);
  // The text ends at a Ctrl-Z; else a line ends at LF, with one CR before it.
  const std::size_t ctrl_z = rest.find(kCtrlZ);
  if (ctrl_z != std::string_view::npos) {
    rest = rest.substr(0, ctrl_z);
  } else if (lf != std::string_view::npos && !rest.empty() && rest.back() == '\r') {
    rest.remove_suffix(1);
  }
  return text_.substr(begin, piece.size() + rest.size());
}

bool ListedValues::IsKeyAt(std::uint32_t begin, std::string_view key) const {
  // A key is what precedes the first '=' of its line, trimmed, and key holds no '=': so the
  // key there is key exactly when key is spelt there and only blanks lie between it and a '='.
  const std::string_view rest = text_.substr(begin);
  if (rest.size() <= key.size() || !EqualsIgnoreCase(rest.substr(0, key.size()), key)) {
    return false;
  }
  const std::size_t after = rest.find_first_not_of(" \t", key.size());
  return after != std::string_view::npos && rest[after] == '=';
}

bool ListedValues::AddKey(std::string_view key) {
  constexpr std::size_t kWordBits = 64;
  if (key_bits_.empty()) {
    key_bits_.resize(std::bit_ceil(text_.size() / 2 + kWordBits) / kWordBits);
  }
  const std::uint64_t hash = FoldedHash(key);
  const auto tag = static_cast<std::uint32_t>(hash >> 32);
  std::uint64_t& word = key_bits_[hash & (key_bits_.size() - 1)];
  // Four bits of the word: with two, some twenty-five of ten thousand distinct keys looked
  // seen, each moving the keys noted so far into the table; with four, a handful.
  std::uint64_t flags = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    flags |= std::uint64_t{1} << ((tag >> shift) % kWordBits);
  }
  const bool maybe_seen = (word & flags) == flags;
  word |= flags;
  if (maybe_seen) {
    TableNotedKeys();
    const std::size_t mask = keys_.size() - 1;
    for (std::size_t at = tag & mask; keys_[at].begin != kNone; at = (at + 1) & mask) {
      if (keys_[at].tag == tag && IsKeyAt(keys_[at].begin, key)) return false;
    }
  }
  noted_keys_.push_back({tag, static_cast<std::uint32_t>(key.data() - text_.data())});
  return true;
}

void ListedValues::TableNotedKeys() {
  constexpr std::size_t kFirstSlots = 1024;
  std::size_t size = keys_.empty() ? kFirstSlots : keys_.size();
  while ((key_count_ + noted_keys_.size() + 1) * 4 > size * 3) size *= 2;
  if (size != keys_.size()) {
    std::vector<KeySlot> old = std::move(keys_);
    keys_.assign(size, KeySlot{0, kNone});
    key_count_ = 0;
    for (const KeySlot& slot : old) {
      if (slot.begin != kNone) noted_keys_.push_back(slot);
    }
  }
  const std::size_t mask = keys_.size() - 1;
  for (const KeySlot& slot : noted_keys_) {
    std::size_t at = slot.tag & mask;
    while (keys_[at].begin != kNone) at = (at + 1) & mask;
    keys_[at] = slot;
  }
  key_count_ += noted_keys_.size();
  noted_keys_.clear();
}

void ListedValues::Name(std::string_view name) {
  if (!usable_) return;
  // A name is cut from the start of its piece, a key begins at the first non-blank of its
  // line: the name is the key when both are the same bytes.
  const bool listed =
      piece_has_value_ && name.data() == piece_key_.data() && name.size() == piece_key_.size();
  piece_has_value_ = false;
  try {
    values_.push_back(listed ? Place{static_cast<std::uint32_t>(piece_value_.data() - text_.data()),
                                     static_cast<std::uint32_t>(piece_value_.size())}
                             : Place{kNone, 0});
    unlisted_ += listed ? 0 : 1;
  } catch (const std::bad_alloc&) {
    usable_ = false;
  }
}

}  // namespace vorn
