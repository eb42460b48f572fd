#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/services/IKeyValueStore.h"

namespace engine {

// A store that lives in memory only: for tests and for runs that must not
// touch the player's files.
class MemoryKeyValueStore final : public IKeyValueStore {
  public:
    [[nodiscard]] std::optional<std::int32_t> GetInt(std::string_view key) const override;
    [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const override;
    [[nodiscard]] bool HasKey(std::string_view key) const override;

    void SetInt(std::string_view key, std::int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override {}

  private:
    std::map<std::string, std::variant<std::int32_t, std::string>, std::less<>> values_;
};

}  // namespace engine
