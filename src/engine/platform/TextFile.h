#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/Status.h"

namespace engine {

// Reads a whole file that must be an ordinary file of bounded size. A folder, a
// FIFO, a device or a symlink to one is refused before anything is read from it,
// so nothing can block the reader or feed it without end.
class TextFile {
  public:
    TextFile() = delete;

    // The file's bytes into `text`, or a one-line reason (what the path is, or how
    // large it is against `maxBytes`).
    [[nodiscard]] static Status Read(const std::filesystem::path& path, std::size_t maxBytes,
                                     std::string& text);

    // Replaces the file's bytes with `text`: written to a temporary file beside it, synced
    // and renamed over it, so that a failed write leaves the old file whole. Fails with
    // the reason.
    [[nodiscard]] static Status Replace(const std::filesystem::path& path, std::string_view text);
};

}  // namespace engine
