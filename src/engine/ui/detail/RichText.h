#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/TextRun.h"

namespace engine {

// Splits text with <color=#rrggbbaa> / <color=#rrggbb> ... </color> tags (nestable)
// into runs, up to 8 deep. A tag that does not parse, or a closing tag without an opening one,
// stays in the text as written; an unclosed colour runs to the end.
class RichText {
  public:
    // Replaces the contents of runs, reusing its storage so a text rewritten every
    // frame (a counter) does not allocate once warm.
    static void Parse(std::string_view text, std::vector<TextRun>& runs);
};

}  // namespace engine
