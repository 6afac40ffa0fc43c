#pragma once
// Entry numbers by the hash of their name, in one flat array: open addressing with linear
// probing, sized once for a known number of entries, so a look-up touches one or two adjacent
// slots instead of a node per entry. The caller hashes and compares (without regard to case,
// as the profile names are); a slot keeps the upper half of the hash, so that most slots of
// other names are passed without a comparison.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vorn {

class FlatNameIndex {
 public:
  // Room for entries at most half full; any entries already in are dropped.
  void Reset(std::size_t entries) {
    std::size_t size = 16;
    while (size < entries * 2) size *= 2;
    slots_.assign(size, Slot{});
    mask_ = size - 1;
  }

  // Stores number under hash unless an entry equal to it (same_as(other number)) is in
  // already; whether it was stored.
  template <typename SameAs>
  bool Insert(std::uint64_t hash, std::uint32_t number, SameAs same_as) {
    for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
      Slot& slot = slots_[at];
      if (slot.number == 0) {
        slot = {Tag(hash), number + 1};
        return true;
      }
      if (slot.tag == Tag(hash) && same_as(slot.number - 1)) return false;
    }
  }

  // The number of the entry stored under hash for which is(number) holds.
  template <typename Is>
  std::optional<std::uint32_t> Find(std::uint64_t hash, Is is) const {
    if (slots_.empty()) return std::nullopt;
    for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
      const Slot& slot = slots_[at];
      if (slot.number == 0) return std::nullopt;
      if (slot.tag == Tag(hash) && is(slot.number - 1)) return slot.number - 1;
    }
  }

 private:
  struct Slot {
    std::uint32_t tag = 0;
    std::uint32_t number = 0;  // the entry's number + 1; 0 for a free slot
  };
  static std::uint32_t Tag(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
};

}  // namespace vorn
