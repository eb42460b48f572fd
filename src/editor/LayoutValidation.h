#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/Layout.h"

// What the game's own checks say of a layout, each line as `validate` prints it, tied to
// the piece it concerns: the layout is written as the writer writes it and read by the
// loader, so the editor shows exactly what the game would refuse or warn about.
class LayoutValidation {
  public:
    struct Finding {
        bool problem = false;           // false: a warning, played as it is
        std::string message;            // the whole line, "FILE: /walls/2/position: ..."
        std::optional<PieceRef> piece;  // nothing: the layout as a whole
    };

    LayoutValidation() = delete;

    // Problems first, then warnings, each in file order; `file` heads each line.
    [[nodiscard]] static std::vector<Finding> Check(const Layout& layout, const std::string& file);
    // The piece a line of `file` is about, by the JSON path after the file's name.
    [[nodiscard]] static std::optional<PieceRef> PieceOf(const std::string& message, const std::string& file);
    // The findings of `file` from lines the loader made of it.
    [[nodiscard]] static std::vector<Finding> Findings(const std::vector<std::string>& problems,
                                                       const std::vector<std::string>& warnings,
                                                       const std::string& file);
};
