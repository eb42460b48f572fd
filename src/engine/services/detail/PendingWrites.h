#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes that the store has taken but not yet committed: the newest value per
// key, and whether everything before them was wiped. Entries are reused from one
// batch to the next, so once warm a frame's writes allocate nothing.
class PendingWrites {
  public:
    enum class Kind { Int, Text, Deleted };

    struct Entry {
        std::string key;
        Kind kind = Kind::Deleted;
        std::int32_t number = 0;
        std::string text;
    };

    void SetInt(std::string_view key, std::int32_t value);
    void SetText(std::string_view key, std::string_view value);
    void Delete(std::string_view key);
    // Forgets every pending write and marks the whole store as wiped.
    void Wipe();

    // The pending write of `key`, or null when it has none.
    [[nodiscard]] const Entry* Find(std::string_view key) const;
    // True when a wipe is pending: keys without a pending write read as absent.
    [[nodiscard]] bool wiped() const { return wiped_; }
    [[nodiscard]] bool empty() const { return used_ == 0 && !wiped_; }
    [[nodiscard]] std::span<const Entry> entries() const { return {entries_.data(), used_}; }

    // After a commit: nothing is pending any more.
    void Clear();

  private:
    Entry& Slot(std::string_view key);

    std::vector<Entry> entries_;
    std::size_t used_ = 0;
    bool wiped_ = false;
};

}  // namespace engine
