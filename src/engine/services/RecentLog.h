#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// The latest calls a recording backend saw, for tests and scripts to read. The
// memory is fixed: when full, the older half is dropped, so a long headless run
// neither grows nor allocates.
template <typename Entry>
class RecentLog {
  public:
    static constexpr std::size_t kCapacity = 1024;

    RecentLog() { entries_.reserve(kCapacity); }

    void Add(const Entry& entry) {
        if (entries_.size() == kCapacity) {
            entries_.erase(entries_.begin(), entries_.begin() + kCapacity / 2);
        }
        entries_.push_back(entry);
    }
    // Oldest first.
    const std::vector<Entry>& entries() const { return entries_; }
    void Clear() { entries_.clear(); }

  private:
    std::vector<Entry> entries_;
};

}  // namespace engine
