#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/scene/Behaviour.h"
#include "engine/ui/TextRun.h"

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A user-interface text over its RectTransform. Colour tags in the string are split
// into runs when it is set; the text colour's alpha applies to every run.
class Text : public Behaviour {
  public:
    explicit Text(std::string text = {});

    const std::string& text() const { return text_; }
    void text(std::string_view value);
    // Keeps room for a plain text of this many characters, so that setting one later
    // allocates nothing.
    void reserve(std::size_t characters);
    // The runs of the current string, tags removed.
    const std::vector<TextRun>& runs() const { return runs_; }
    // The string without its tags.
    std::string plainText() const;

    glm::vec4 color() const { return color_; }
    void color(glm::vec4 value) { color_ = value; }
    float fontSize() const { return fontSize_; }
    void fontSize(float value) { fontSize_ = value; }
    TextAlignment alignment() const { return alignment_; }
    void alignment(TextAlignment value) { alignment_ = value; }
    bool raycastTarget() const { return raycastTarget_; }
    void raycastTarget(bool value) { raycastTarget_ = value; }

  private:
    std::string text_;
    std::vector<TextRun> runs_;
    glm::vec4 color_{1.0F};
    float fontSize_ = 48.0F;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
    bool raycastTarget_ = false;
};

}  // namespace engine
