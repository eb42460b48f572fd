#include "engine/ui/Text.h"

#include "engine/ui/detail/RichText.h"

namespace engine {

Text::Text(std::string text) : text_(std::move(text)) {
    RichText::Parse(text_, runs_);
}

void Text::text(std::string_view value) {
    // Counters rewrite the same string every frame; skip the parse then.
    if (value == text_) {
        return;
    }
    // Into the text's own room, which a label keeps as it changes.
    text_.assign(value);
    RichText::Parse(text_, runs_);
}

void Text::reserve(std::size_t characters) {
    // The text and its run grow once to the size, and keep their room when it is set back.
    const std::string shown = text_;
    text(std::string(characters, ' '));
    text(shown);
}

std::string Text::plainText() const {
    std::string plain;
    for (const TextRun& run : runs_) {
        plain += run.text;
    }
    return plain;
}

}  // namespace engine
