#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "editor/Layout.h"
#include "editor/LayoutValidation.h"

// Level files as the editor opens and saves them. Opening never refuses: a damaged file
// gives what could be read, with every problem the game would print. Saving never
// writes a layout the game refuses without the designer having been told.
class LayoutFile {
  public:
    struct Opened {
        Layout layout;
        std::vector<LayoutValidation::Finding> findings;  // of the file as it was read
    };

    struct Saved {
        enum class Outcome {
            Written,       // the game loads the file
            NeedsConsent,  // nothing written: the layout has problems, see message
            Failed,        // nothing written: the file system said no, see message
        };
        Outcome outcome = Outcome::Written;
        std::string message;
    };

    LayoutFile() = delete;

    [[nodiscard]] static Opened Open(const std::filesystem::path& file);
    // Writes `layout` to `file`. A layout with problems is written only with
    // `despiteProblems`; without it the answer says what the game would refuse and, when
    // `file` holds a level the game plays, that saving would replace it.
    [[nodiscard]] static Saved Save(const Layout& layout, const std::filesystem::path& file,
                                    bool despiteProblems);
};
