#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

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
};

}  // namespace engine
