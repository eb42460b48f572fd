/*
 * Keeps integers and texts in one map from key to variant, so a key holds one kind at a time. The
 * getters answer nothing both for an absent key and for a value of the other kind; HasKey tells
 * the two apart.
 */
#include "engine/services/MemoryKeyValueStore.h"

namespace engine {

std::optional<std::int32_t> MemoryKeyValueStore::GetInt(std::string_view key) const {
    const auto found = values_.find(key);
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

void MemoryKeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    // Assigning replaces the kind too: after a text "7" under "a", setting 7 leaves only the
    // number, and GetString("a") answers nothing.
    values_.insert_or_assign(std::string(key), value);
}

void MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

void MemoryKeyValueStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
    }
}

void MemoryKeyValueStore::DeleteAll() {
    values_.clear();
}

}  // namespace engine
