// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace lumo {

// Items found by their names, for the hundred thousand names of one folder: a table of
// item numbers, open addressing in one array of eight-byte slots and no allocation per
// name, so that a look-up touches little memory. The names stay with the items; the
// caller says how to get an item's name (`nameOf`), and gives each name's hash
// (hashOf), which it can then work out once for all its look-ups.
class NameIndex {
 public:
  static constexpr std::uint32_t none = UINT32_MAX;

  explicit NameIndex(std::size_t expected) {
    std::size_t size = 16;
    while (size < 2 * expected) size *= 2;
    slots_.resize(size);
  }

  static std::size_t hashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

  // Adds `item` under its name unless an item of that name is there already. Returns
  // the item the table holds for the name: `item`, or the one that was there.
  template <typename NameOf>
  std::uint32_t insert(std::uint32_t item, std::string_view name, std::size_t hash, const NameOf& nameOf) {
    if (2 * (count_ + 1) > slots_.size()) grow();
    Slot& slot = slots_[indexOf(name, hash, nameOf)];
    if (slot.item != 0) return slot.item - 1;
    slot = {static_cast<std::uint32_t>(hash), item + 1};
    ++count_;
    return item;
  }

  // Asks the processor to fetch the slot a look-up of this hash starts at, so that it is
  // there when a look-up a few names later comes to it: a table of many names is larger
  // than the caches, and a run of look-ups otherwise waits on memory at each one.
  void prefetch(std::size_t hash) const {
    __builtin_prefetch(&slots_[static_cast<std::uint32_t>(hash) & (slots_.size() - 1)]);
  }

  // How far ahead of a run of look-ups to prefetch.
  static constexpr std::size_t prefetchDistance = 8;

  // The item of that name, or `none`.
  template <typename NameOf>
  std::uint32_t find(std::string_view name, std::size_t hash, const NameOf& nameOf) const {
    const Slot& slot = slots_[indexOf(name, hash, nameOf)];
    return slot.item == 0 ? none : slot.item - 1;
  }

 private:
  struct Slot {
    std::uint32_t hash = 0;  // compared before the names: the names of one folder often share a length
    std::uint32_t item = 0;  // the item's number + 1; 0: free
  };

  // The slot that holds `name`, or the free one where it would go. The table is never
  // more than half full, so the probe ends.
  template <typename NameOf>
  std::size_t indexOf(std::string_view name, std::size_t hash, const NameOf& nameOf) const {
    const std::size_t mask = slots_.size() - 1;
    const auto shortHash = static_cast<std::uint32_t>(hash);
    for (std::size_t i = shortHash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.item == 0 || (slot.hash == shortHash && nameOf(slot.item - 1) == name)) return i;
    }
  }

  // Twice the size; the stored hashes place every item again without its name.
  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.item == 0) continue;
      std::size_t i = slot.hash & mask;
      while (slots_[i].item != 0) i = (i + 1) & mask;
      slots_[i] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace lumo
