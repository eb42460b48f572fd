#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Lays the help text out for a terminal: a line wider than the width is broken at
// its last spaces that fit, and each further piece starts under the text it
// continues (the description column of an entry, or the line's own indent).
class HelpLayout {
  public:
    // Under the 80 columns of the narrowest usual terminal.
    static constexpr std::size_t kColumns = 79;

    HelpLayout() = delete;

    [[nodiscard]] static std::string Wrapped(std::string_view text, std::size_t columns = kColumns);
};
