/*
 * Keeps integers and texts in one ordered map whose values are a variant, so writing the other
 * kind under a key replaces what was there. Lookups compare the string_view directly through the
 * map's transparent comparator; a std::string key is built only for a new entry.
 */
#include "engine/services/MemoryKeyValueStore.h"

namespace engine {

std::optional<std::int32_t> MemoryKeyValueStore::GetInt(std::string_view key) const {
    const auto found = values_.find(key);
    // The other kind answers like a missing key: after SetString("a", "7"), GetInt("a") gives
    // nullopt, not 7.
    if (found == values_.end() || !std::holds_alternative<std::int32_t>(found->second)) {
        return std::nullopt;
    }
    return std::get<std::int32_t>(found->second);
}

std::optional<std::string> MemoryKeyValueStore::GetString(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end() || !std::holds_alternative<std::string>(found->second)) {
        return std::nullopt;
    }
    return std::get<std::string>(found->second);
}

bool MemoryKeyValueStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

// A key written before is written in place, a text into its own room: saving
// progress again allocates nothing.
void MemoryKeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    if (const auto found = values_.find(key); found != values_.end()) {
        found->second = value;
        return;
    }
    values_.emplace(std::string(key), value);
}

void MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
    if (const auto found = values_.find(key); found != values_.end()) {
        // An entry that held an integer has no string to reuse, so the variant switches to a new
        // one.
        if (auto* text = std::get_if<std::string>(&found->second)) {
            text->assign(value);
        } else {
            found->second = std::string(value);
        }
        return;
    }
    values_.emplace(std::string(key), std::string(value));
}

void MemoryKeyValueStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    // Erasing end() is undefined, so deleting an absent key must stop here.
    if (found != values_.end()) {
        values_.erase(found);
    }
}

void MemoryKeyValueStore::DeleteAll() {
    values_.clear();
}

}  // namespace engine
