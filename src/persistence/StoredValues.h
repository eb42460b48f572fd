#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Every value of the player's stored progress, once: the name scripts and the dump
// use (the name of its Registry accessor), the key it is stored under, its kind and
// its Registry accessors.
class StoredValues {
  public:
    enum class Kind { Integer, Flag, Text };

    struct Entry {
        std::string_view name;
        std::string_view key;
        Kind kind;
        std::int32_t (*readInteger)() = nullptr;
        void (*writeInteger)(std::int32_t) = nullptr;
        bool (*readFlag)() = nullptr;
        void (*writeFlag)(bool) = nullptr;
        std::string (*readText)() = nullptr;
        void (*writeText)(std::string_view) = nullptr;
    };

    StoredValues() = delete;

    // Every stored value, in the order scripts and the dump list them.
    [[nodiscard]] static std::span<const Entry> All();
    // The entry of that name, or nullptr.
    [[nodiscard]] static const Entry* Find(std::string_view name);
};
