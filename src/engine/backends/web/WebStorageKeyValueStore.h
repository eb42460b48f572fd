#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/services/IKeyValueStore.h"

namespace engine {

// The player's progress in the browser's local storage of the page's origin,
// under keys of one prefix so that nothing else of the origin is touched.
// Outside a frame each value is written at once; inside one the frame's writes
// are kept and handed to the storage together, in one call that the page
// cannot be interrupted in, when the frame ends. The browser keeps them across
// reloads and restarts.
class WebStorageKeyValueStore final : public IKeyValueStore {
  public:
    explicit WebStorageKeyValueStore(std::string prefix) : prefix_(std::move(prefix)) {}

    [[nodiscard]] std::optional<std::int32_t> GetInt(std::string_view key) const override;
    [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const override;
    [[nodiscard]] bool HasKey(std::string_view key) const override;

    void SetInt(std::string_view key, std::int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override;

    void BeginFrame() override { inFrame_ = true; }
    void EndFrame() override;

    [[nodiscard]] std::string saveError() const override { return saveError_; }
    [[nodiscard]] std::uint64_t failedSaves() const override { return failedSaves_; }

  private:
    // The stored text of a key (its kind in front), the frame's pending one first.
    [[nodiscard]] std::optional<std::string> Read(std::string_view key) const;
    // Keeps the write for the frame's end, or writes it at once outside a frame;
    // nothing is a deletion.
    void Write(std::string_view key, std::optional<std::string> value);
    // Hands every pending write to the storage in one call.
    void Commit();

    std::string prefix_;
    bool inFrame_ = false;
    bool clearFirst_ = false;  // a DeleteAll is pending
    std::map<std::string, std::optional<std::string>, std::less<>> pending_;
    std::string saveError_;
    std::uint64_t failedSaves_ = 0;
};

}  // namespace engine
