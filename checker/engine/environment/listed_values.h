#pragma once
// The values of a record list's names taken from the list's own lines, in the pass that reads
// the names: looking each of ten thousand names up in the profile index costs more than
// reading the file.
//
// A name has a listed value only where the profile functions would take its value from that
// very line, by the line syntax of platform/ini_document.h: the piece that gave the name
// begins its line; the line lies in the first section of the given name (from its header, a
// line whose first non-blank character is '[' and that holds a ']', up to the next header);
// it is a key line (its first non-blank character is not ';' or '[', and it holds a '=' with
// a key before it, the key trimmed of blanks and tabs); its key is the name (the very bytes:
// a name is cut from the start of its piece at the first blank, tab or '='); and no earlier
// key line of the section has that key without regard to case, as the first one wins. The value
// is then the text after the first '=', trimmed of blanks and tabs, with one pair of
// enclosing double quotes removed, uncut. Any other name (a later duplicate, a line whose key
// is spelt otherwise, a piece from inside a long line, a line outside that section) has none:
// its value is the index's. A Ctrl-Z ends the text for both readers.
//
// The listed values are a shortcut only: when memory for them cannot be had, the names from
// there on have none, and a text of 4 GB or more has none at all.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "checker/engine/environment/name_list_reader.h"

namespace vorn {

class ListedValues final : public NameListWatcher {
 public:
  // text: the bytes the names are read from (the pieces are views into them).
  ListedValues(std::string_view text, std::string_view section);

  void Piece(std::string_view piece) override;
  void Name(std::string_view name) override;

  // The listed value of the name read in the index'th place, or nullopt.
  std::optional<std::string_view> value(std::size_t index) const {
    if (index >= values_.size() || values_[index].begin == kNone) return std::nullopt;
    return text_.substr(values_[index].begin, values_[index].size);
  }
  // Whether each of the first count names read has a listed value: then no name needs the
  // index.
  bool lists_every(std::size_t count) const { return values_.size() >= count && unlisted_ == 0; }

 private:
  enum class Phase { kBeforeSection, kInSection, kAfterSection };

  void Follow(std::string_view piece);
  // The whole line a piece begins, as the profile functions see it.
  std::string_view LineOf(std::string_view piece) const;
  // Notes a key of the section (a view into the text); false when an earlier key line had it.
  bool AddKey(std::string_view key);
  // Whether the key line whose key begins at begin of the text has the key key.
  bool IsKeyAt(std::uint32_t begin, std::string_view key) const;
  // Moves the noted keys into the table of keys, growing it as needed.
  void TableNotedKeys();

  std::string_view text_;
  std::string_view section_;
  Phase phase_ = Phase::kBeforeSection;
  bool usable_ = true;  // false once memory ran out, or for a text too long for a Place
  // The keys of the section so far, without regard to case. A filter of four bits per key in
  // one word (a power of two of bits, about one per two bytes of text, made at the section's
  // first key) tells nearly every new key at once; such keys are only noted, in order. A key
  // the filter may have seen first moves the noted keys into the table, which answers
  // exactly, so that a name asks the index only when its line is not where the profile
  // functions find its value. The table: open addressing over a power of two of slots, at
  // most three quarters full, each slot with the upper half of the key's hash (which also
  // picks the slot) and where the key begins in the text (kNone in a free slot).
  std::vector<std::uint64_t> key_bits_;
  struct KeySlot {
    std::uint32_t tag;
    std::uint32_t begin;
  };
  std::vector<KeySlot> noted_keys_;
  std::vector<KeySlot> keys_;
  std::size_t key_count_ = 0;  // keys in the table
  // The last piece's line, when it is the first key line of its key in the section.
  bool piece_has_value_ = false;
  std::string_view piece_key_;
  std::string_view piece_value_;
  // One per name: where its listed value lies in the text, or kNone.
  struct Place {
    std::uint32_t begin;
    std::uint32_t size;
  };
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  std::vector<Place> values_;
  std::size_t unlisted_ = 0;  // names in values_ without a listed value
};

}  // namespace vorn
