#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "editor/Layout.h"
#include "engine/platform/Status.h"

// Writes level layouts as the loader reads them: members by the loader's own tables, in
// their order, so a written layout loads back member for member. The text is for people
// too: indented, one piece to a line, every number in its shortest exact form, and the
// same layout always gives the same bytes.
class LevelWriter {
  public:
    LevelWriter() = delete;

    // The layout as a JSON document (members in file order).
    [[nodiscard]] static nlohmann::ordered_json ToJson(const Layout& layout);
    // The layout as the text of a level file.
    [[nodiscard]] static std::string ToText(const Layout& layout);
    // Writes the text to `file` through a temporary file beside it, so that a failed
    // write leaves what was there; fails with the reason.
    [[nodiscard]] static engine::Status Write(const Layout& layout, const std::filesystem::path& file);
};
