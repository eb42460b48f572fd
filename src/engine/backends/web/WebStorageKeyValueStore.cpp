/*
 * Keeps integers and texts in the browser's local storage, behind a map of changes not yet stored.
 * Setters and deletions go through Write, or raise clearFirst_ for a full wipe, and reach the
 * storage only through Commit: at once outside a frame, from EndFrame inside one. The getters go
 * through Read, which looks at the waiting changes first, so a value reads back before it is
 * stored. A refused commit leaves the waiting changes in place for the next attempt.
 */
#include "engine/backends/web/WebStorageKeyValueStore.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <emscripten.h>
#include <nlohmann/json.hpp>

// Kept from the formatter, which would split the scripts' operators.
// clang-format off
EM_JS(char*, pc_storage_get, (const char* key), {
    var value = null;
    try { value = window.localStorage.getItem(UTF8ToString(key)); } catch (e) {}
    if (value == null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});

// Applies {"clear": prefix or null, "writes": [[key, value or null], ...]} in
// one go; answers false when the browser refused (storage full or switched off).
EM_JS(int, pc_storage_commit, (const char* batch), {
    var change = JSON.parse(UTF8ToString(batch));
    try {
        // Inside the try because merely reaching for localStorage can throw when it is switched
        // off.
        var storage = window.localStorage;
        if (change.clear != null) {
            // Names are gathered first: removing during the walk would shift the indices and skip
            // keys.
            var doomed = [];
            for (var i = 0; i < storage.length; ++i) {
                var key = storage.key(i);
                if (key.indexOf(change.clear) == 0) doomed.push(key);
            }
            doomed.forEach(function(key) { storage.removeItem(key); });
        }
        // Runs after the clear, so values set since a DeleteAll survive it. Each entry sets or
        // removes a whole value, so a batch that threw midway can be applied again from the start.
        change.writes.forEach(function(write) {
            if (write[1] == null) storage.removeItem(write[0]); else storage.setItem(write[0], write[1]);
        });
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace engine {

namespace {

// Stored values carry their kind in front, so a key read as the other kind
// answers nothing, as the store's contract says.
constexpr std::string_view kIntTag = "i:";
// The number 5 is kept as i:5, the text 5 as s:5.
constexpr std::string_view kTextTag = "s:";

}  // namespace

std::optional<std::string> WebStorageKeyValueStore::Read(std::string_view key) const {
    // A waiting deletion is found here as an empty optional and returned as such, which hides the
    // value still in the storage.
    if (const auto found = pending_.find(key); found != pending_.end()) {
        return found->second;
    }
    // A wipe is waiting: what the storage still holds must already read as gone.
    if (clearFirst_) {
        return std::nullopt;
    }
    const std::string name = prefix_ + std::string(key);
    // The script allocates the copy with malloc, so it is freed below; null means no such key or
    // no access.
    char* value = pc_storage_get(name.c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    std::string text(value);
    std::free(value);
    return text;
}

void WebStorageKeyValueStore::Write(std::string_view key, std::optional<std::string> value) {
    // A later write to the same key replaces the earlier one, so a frame stores only the last
    // value.
    pending_.insert_or_assign(std::string(key), std::move(value));
    if (!inFrame_) {
        Commit();
    }
}

void WebStorageKeyValueStore::Commit() {
    // A DeleteAll on its own leaves the map empty but still has to be sent.
    if (pending_.empty() && !clearFirst_) {
        return;
    }
    nlohmann::json batch = {{"clear", clearFirst_ ? nlohmann::json(prefix_) : nlohmann::json(nullptr)},
                            {"writes", nlohmann::json::array()}};
    for (const auto& [key, value] : pending_) {
        // Appended as one inner list of name and text; null in place of the text asks for removal.
        batch["writes"].push_back({prefix_ + key, value ? nlohmann::json(*value) : nlohmann::json(nullptr)});
    }
    if (pc_storage_commit(batch.dump().c_str()) == 0) {
        // Kept pending: the next write or frame end tries again.
        if (saveError_.empty()) {
            // Printed only for the first failure in a row, as saveError_ stays set until a commit
            // succeeds. failedSaves_ counts each one and is not reset.
            std::fprintf(stderr,
                         "popcascade: the browser refused to store the progress (storage full or "
                         "switched off); it is tried again at the next change\n");
        }
        saveError_ = "the browser refused to store the progress (storage full or switched off)";
        ++failedSaves_;
        return;
    }
    saveError_.clear();
    pending_.clear();
    clearFirst_ = false;
}

void WebStorageKeyValueStore::EndFrame() {
    inFrame_ = false;
    Commit();
}

void WebStorageKeyValueStore::Save() {
    // Inside a frame EndFrame will commit. Outside one, something is waiting only if an earlier
    // commit was refused, so this retries it.
    if (!inFrame_) {
        Commit();
    }
}

std::optional<std::int32_t> WebStorageKeyValueStore::GetInt(std::string_view key) const {
    const std::optional<std::string> stored = Read(key);
    if (!stored || !stored->starts_with(kIntTag)) {
        return std::nullopt;
    }
    // Read wide, so that a number someone else stored beyond 32 bits reads as the
    // nearest one that fits, as the desktop store reads it.
    std::int64_t value = 0;
    const char* first = stored->data() + kIntTag.size();
    const char* last = stored->data() + stored->size();
    const auto [end, error] = std::from_chars(first, last, value);
    // Beyond even 64 bits: no value was parsed, so the sign alone picks the limit.
    if (error == std::errc::result_out_of_range) {
        return *first == '-' ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
    }
    // The whole rest must be a number: i:12x stops at the x and i: alone has no digits, so both
    // answer nothing.
    if (error != std::errc() || end != last) {
        return std::nullopt;
    }
    // For example, i:3000000000 reads as 2147483647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::optional<std::string> WebStorageKeyValueStore::GetString(std::string_view key) const {
    std::optional<std::string> stored = Read(key);
    if (!stored || !stored->starts_with(kTextTag)) {
        return std::nullopt;
    }
    // An empty text is stored as s: and comes back as an empty string, not as a missing key.
    return stored->substr(kTextTag.size());
}

bool WebStorageKeyValueStore::HasKey(std::string_view key) const {
    return Read(key).has_value();
}

void WebStorageKeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    Write(key, std::string(kIntTag) + std::to_string(value));
}

void WebStorageKeyValueStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(kTextTag) + std::string(value));
}

void WebStorageKeyValueStore::DeleteKey(std::string_view key) {
    Write(key, std::nullopt);
}

void WebStorageKeyValueStore::DeleteAll() {
    // Waiting writes are older than the wipe and would otherwise be applied after it, bringing
    // their keys back.
    pending_.clear();
    clearFirst_ = true;
    if (!inFrame_) {
        Commit();
    }
}

}  // namespace engine
