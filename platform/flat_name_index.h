#pragma once
// Entries by the hash of their name, in one flat array: open addressing with linear probing,
// sized once for a known number of entries, so that a look-up touches one slot (or the next
// few, mostly in the same cache line) instead of a node per entry. The caller hashes and
// compares (without regard to case, as the profile names are). Each entry is its own slot: it
// holds part of the hash (its member `tag`, an unsigned integer, 0 in a free slot), so that the
// entries of most other names are passed without a comparison, and what a look-up needs, so
// that no other memory has to be fetched for it. The smaller the entry, the more of the index
// stays in the processor's caches.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorn {

template <typename Entry>
class FlatNameIndex {
 public:
  // Room for entries at most four fifths full; any entries already in are dropped.
  void Reset(std::size_t entries) {
    std::size_t size = 16;
    while (size * 4 < entries * 5) size *= 2;
    slots_.assign(size, Entry{});
    mask_ = size - 1;
  }

  // Stores entry under hash unless one that same_as(stored entry) is in already; whether it
  // was stored. The entry's tag is set here.
  template <typename SameAs>
  bool Insert(std::uint64_t hash, Entry entry, SameAs same_as) {
    entry.tag = TagOf(hash);
    for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
      Entry& slot = slots_[at];
      if (slot.tag == 0) {
        slot = entry;
        return true;
      }
      if (slot.tag == entry.tag && same_as(slot)) return false;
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
    const Tag tag = TagOf(hash);
    for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
      const Entry& slot = slots_[at];
      if (slot.tag == 0) return nullptr;
      if (slot.tag == tag && is(slot)) return &slot;
    }
  }

 private:
  using Tag = decltype(Entry::tag);
  // The top bits of the hash (the low ones pick the slot), never 0.
  static Tag TagOf(std::uint64_t hash) {
    return static_cast<Tag>(hash >> (64 - 8 * sizeof(Tag))) | Tag{1};
  }

  std::vector<Entry> slots_;
  std::size_t mask_ = 0;
};

}  // namespace vorn
