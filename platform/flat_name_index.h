#pragma once
// Entries by the hash of their name, in one flat array: open addressing with linear probing,
// sized once for a known number of entries, so that a look-up touches one slot (or the next
// few, mostly in the same cache line) instead of a node per entry. The caller hashes and
// compares (without regard to case, as the profile names are); a slot keeps the upper half of
// the hash beside its entry, so that the entries of most other names are passed without a
// comparison, and the entry itself holds what a look-up needs, so that no other memory has
// to be fetched for it.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorn {

template <typename Entry>
class FlatNameIndex {
 public:
  // Room for entries at most half full; any entries already in are dropped.
  void Reset(std::size_t entries) {
    std::size_t size = 16;
    while (size < entries * 2) size *= 2;
    slots_.assign(size, Slot{});
    mask_ = size - 1;
  }

  // Stores entry under hash unless one that same_as(stored entry) is in already; whether it
  // was stored.
  template <typename SameAs>
  bool Insert(std::uint64_t hash, const Entry& entry, SameAs same_as) {
    const std::uint32_t tag = Tag(hash);
    for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
      Slot& slot = slots_[at];
      if (slot.tag == 0) {
        slot = {tag, entry};
        return true;
      }
      if (slot.tag == tag && same_as(slot.entry)) return false;
    }
  }

  // Asks the processor for the slot a look-up of hash begins with, so that other work can be
  // done while it arrives.
  void Prefetch(std::uint64_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[hash & mask_]);
  }

  // The entry stored under hash for which is(entry) holds, or nullptr.
  template <typename Is>
  const Entry* Find(std::uint64_t hash, Is is) const {
    if (slots_.empty()) return nullptr;
    const std::uint32_t tag = Tag(hash);
    for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
      const Slot& slot = slots_[at];
      if (slot.tag == 0) return nullptr;
      if (slot.tag == tag && is(slot.entry)) return &slot.entry;
    }
  }

 private:
  struct Slot {
    std::uint32_t tag = 0;  // 0 for a free slot
    Entry entry{};
  };
  // The upper half of the hash, never 0.
  static std::uint32_t Tag(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32) | 1u; }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
};

}  // namespace vorn
