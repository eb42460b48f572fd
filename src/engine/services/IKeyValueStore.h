#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Persistent integers and texts under text keys. A key holds one kind of value
// at a time; reading it as the other kind answers nothing.
class IKeyValueStore {
  public:
    virtual ~IKeyValueStore() = default;

    [[nodiscard]] virtual std::optional<std::int32_t> GetInt(std::string_view key) const = 0;
    [[nodiscard]] virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;

    // Each write is durable on return: a killed process loses nothing written.
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Folds pending writes into the main file (focus loss, background, quit).
    virtual void Save() = 0;
};

}  // namespace engine
