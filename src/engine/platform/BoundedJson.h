#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Parses JSON from outside the program (files, script lines) so that no text can
// crash or exhaust it: nesting is limited, and numbers beyond the range of a
// double are refused, both with the place where they stand.
class BoundedJson {
  public:
    // Deep enough for any file or command of ours, shallow enough that every
    // recursive walk over the value stays far from the stack's end.
    static constexpr int kMaxDepth = 64;

    struct Result {
        // Empty when the text parsed; otherwise why not.
        std::string error;
        // Zero-based offset of the byte where the problem was found.
        std::size_t offset = 0;
    };

    BoundedJson() = delete;

    [[nodiscard]] static Result Parse(std::string_view text, nlohmann::json& value);
};

}  // namespace engine
