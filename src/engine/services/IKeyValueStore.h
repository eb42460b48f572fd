#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Persistent integers and texts under text keys. A key holds one kind of value
// at a time; reading it as the other kind answers nothing.
//
// Writes are durable on return, except inside a frame (BeginFrame to EndFrame):
// there everything written is committed together when the frame ends, so a
// killed process keeps either all of a frame's writes or none of them. Reads
// always see the latest write.
class IKeyValueStore {
  public:
    virtual ~IKeyValueStore() = default;

    [[nodiscard]] virtual std::optional<std::int32_t> GetInt(std::string_view key) const = 0;
    [[nodiscard]] virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;

    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Makes what was written durable: at once outside a frame, at the frame's
    // end inside one. A failed attempt is tried again at the next write.
    virtual void Save() = 0;

    // Brackets one frame's writes into one commit.
    virtual void BeginFrame() {}
    virtual void EndFrame() {}

    // Folds committed writes into the main file (level end, focus loss,
    // background, quit), without holding up the caller where the store can;
    // asked for inside a frame, it includes that frame's writes.
    virtual void Checkpoint() {}

    // Why the last attempt to save failed; empty while saving works.
    [[nodiscard]] virtual std::string saveError() const { return {}; }
    // How many attempts to save have failed so far, so a caller can tell whether
    // its own writes were among them.
    [[nodiscard]] virtual std::uint64_t failedSaves() const { return 0; }
};

}  // namespace engine
