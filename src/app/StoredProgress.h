#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The player's stored progress under the names of its Registry accessors, as
// scripts read and write it: integers, flags as true/false, the list-valued
// entries as their stored texts.
class StoredProgress {
  public:
    StoredProgress() = delete;

    // Every value, keyed by name.
    [[nodiscard]] static nlohmann::json Read();
    // Stores one value; answers an error text (unknown name, wrong kind) or empty.
    [[nodiscard]] static std::string Write(std::string_view name, const nlohmann::json& value);
    // Stores again every value of what Read answered (of this or another store), as it was.
    static void Restore(const nlohmann::json& values);
};
