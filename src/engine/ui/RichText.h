#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/TextRun.h"

namespace engine {

// Splits text with <color=#rrggbbaa> / <color=#rrggbb> ... </color> tags (nestable)
// into runs. A tag that does not parse, or a closing tag without an opening one,
// stays in the text as written; an unclosed colour runs to the end.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text);
};

}  // namespace engine
