#include "engine/backends/web/WebStorageKeyValueStore.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include <emscripten.h>

// clang-format off
// Stored values carry their kind in front ("i:" or "s:"), so a key read as
// the other kind answers nothing, as the store's contract says.
EM_JS(char*, pc_storage_get, (const char* key), {
    let value = null;
    try {
        value = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
    }
    if (value == null)
        return 0;
    const size = lengthBytesUTF8(value) + 1;
    const text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});

// Answers false when the browser refused the write (storage full or switched off).
EM_JS(int, pc_storage_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, pc_storage_remove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});

EM_JS(void, pc_storage_remove_prefix, (const char* prefix), {
    const start = UTF8ToString(prefix);
    try {
        const storage = window.localStorage;
        const keys = [];
        for (let i = 0; i < storage.length; ++i) {
            const key = storage.key(i);
            if (key.startsWith(start))
                keys.push(key);
        }
        for (const key of keys)
            storage.removeItem(key);
    } catch (e) {
    }
});
// clang-format on

namespace engine {

namespace {

constexpr std::string_view kIntTag = "i:";
constexpr std::string_view kTextTag = "s:";

}  // namespace

std::optional<std::string> WebStorageKeyValueStore::Read(std::string_view key) const {
    const std::string name = prefix_ + std::string(key);
    char* value = pc_storage_get(name.c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    std::string text(value);
    std::free(value);
    return text;
}

void WebStorageKeyValueStore::Write(std::string_view key, const std::string& value) {
    const std::string name = prefix_ + std::string(key);
    if (pc_storage_set(name.c_str(), value.c_str()) == 0 && !refused_) {
        refused_ = true;
        std::fprintf(stderr,
                     "Pop Cascade: the browser refused to store the progress (storage full or "
                     "switched off); this session's progress will not be kept\n");
    }
}

std::optional<std::int32_t> WebStorageKeyValueStore::GetInt(std::string_view key) const {
    const std::optional<std::string> stored = Read(key);
    if (!stored || !stored->starts_with(kIntTag)) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    const char* first = stored->data() + kIntTag.size();
    const char* last = stored->data() + stored->size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> WebStorageKeyValueStore::GetString(std::string_view key) const {
    std::optional<std::string> stored = Read(key);
    if (!stored || !stored->starts_with(kTextTag)) {
        return std::nullopt;
    }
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
    const std::string name = prefix_ + std::string(key);
    pc_storage_remove(name.c_str());
}

void WebStorageKeyValueStore::DeleteAll() {
    pc_storage_remove_prefix(prefix_.c_str());
}

}  // namespace engine
