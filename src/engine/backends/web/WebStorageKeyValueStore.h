#pragma once

#include <string>

#include "engine/services/IKeyValueStore.h"

namespace engine {

// The player's progress in the browser's local storage of the page's origin,
// under keys of one prefix so that nothing else of the origin is touched.
// Each value is written through at once; the browser keeps it across reloads
// and restarts.
class WebStorageKeyValueStore final : public IKeyValueStore {
  public:
    explicit WebStorageKeyValueStore(std::string prefix = "popcascade:") : prefix_(std::move(prefix)) {}

    [[nodiscard]] std::optional<std::int32_t> GetInt(std::string_view key) const override;
    [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const override;
    [[nodiscard]] bool HasKey(std::string_view key) const override;

    void SetInt(std::string_view key, std::int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override {}

  private:
    [[nodiscard]] std::optional<std::string> Read(std::string_view key) const;
    void Write(std::string_view key, const std::string& value);

    std::string prefix_;
    bool refused_ = false;  // said once, not at every write
};

}  // namespace engine
