#pragma once

#include <optional>
#include <string>

#include <glm/vec4.hpp>

namespace engine {

// A stretch of text in one colour; no colour means the text's own colour.
struct TextRun {
    std::string text;
    std::optional<glm::vec4> color;

    bool operator==(const TextRun&) const = default;
};

}  // namespace engine
