#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace ecs {

// Open-addressing hash map with linear probing and backward-shift erase.
// Unlike node-based maps it allocates only when it grows, so entity indexes
// that see the same number of keys every frame stop allocating once warm.
template <class TKey, class TValue, class THash = std::hash<TKey>>
class FlatMap {
  public:
    // Empty, with room for eight keys.
    FlatMap() { slots_.resize(16); }

    // Keys stored.
    [[nodiscard]] std::size_t size() const { return size_; }

    // The value of the key, or null; the pointer holds until the map next grows or erases.
    [[nodiscard]] TValue* Find(const TKey& key) {
        const std::size_t slot = FindSlot(key);
        return slots_[slot] ? &slots_[slot]->second : nullptr;
    }
    [[nodiscard]] const TValue* Find(const TKey& key) const { return const_cast<FlatMap*>(this)->Find(key); }

    // Room for this many keys without growing.
    void Reserve(std::size_t keys) {
        while (keys * 2 > slots_.size()) {
            Grow();
        }
    }

    // Inserts a default value when the key is new; answers the stored value.
    TValue& FindOrInsert(const TKey& key) {
        if ((size_ + 1) * 2 > slots_.size()) {
            Grow();
        }
        const std::size_t slot = FindSlot(key);
        if (!slots_[slot]) {
            slots_[slot].emplace(key, TValue{});
            ++size_;
        }
        return slots_[slot]->second;
    }

    // Removes the key; false when it was not there.
    bool Erase(const TKey& key) {
        std::size_t hole = FindSlot(key);
        if (!slots_[hole]) {
            return false;
        }
        slots_[hole].reset();
        --size_;
        // Pull later members of the probe chain back so lookups never stop early.
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t next = (hole + 1) & mask; slots_[next]; next = (next + 1) & mask) {
            const std::size_t home = HomeOf(slots_[next]->first);
            const bool reachable_from_hole = ((next - home) & mask) >= ((next - hole) & mask);
            if (reachable_from_hole) {
                slots_[hole] = std::move(slots_[next]);
                slots_[next].reset();
                hole = next;
            }
        }
        return true;
    }

    // Removes every key and keeps the room.
    void Clear() {
        for (auto& slot : slots_) {
            slot.reset();
        }
        size_ = 0;
    }

    template <class TVisit>
    // Calls `visit(key, value)` for every key, in no particular order; the visit must not change the map.
    void ForEach(TVisit&& visit) {
        for (auto& slot : slots_) {
            if (slot) {
                visit(slot->first, slot->second);
            }
        }
    }

  private:
    [[nodiscard]] std::size_t HomeOf(const TKey& key) const {
        // Mix the hash so that pointer keys (aligned, low bits zero) spread out.
        // Mixed in 64 bits whatever the width of size_t (32 bits in the browser).
        std::uint64_t hash = THash{}(key);
        hash ^= hash >> 33U;
        hash *= 0xff51afd7ed558ccdULL;
        hash ^= hash >> 33U;
        return static_cast<std::size_t>(hash) & (slots_.size() - 1);
    }

    [[nodiscard]] std::size_t FindSlot(const TKey& key) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = HomeOf(key);
        while (slots_[slot] && !(slots_[slot]->first == key)) {
            slot = (slot + 1) & mask;
        }
        return slot;
    }

    void Grow() {
        std::vector<std::optional<std::pair<TKey, TValue>>> old(slots_.size() * 2);
        old.swap(slots_);
        size_ = 0;
        for (auto& entry : old) {
            if (entry) {
                const std::size_t slot = FindSlot(entry->first);
                slots_[slot] = std::move(entry);
                ++size_;
            }
        }
    }

    std::vector<std::optional<std::pair<TKey, TValue>>> slots_;
    std::size_t size_ = 0;
};

}  // namespace ecs
