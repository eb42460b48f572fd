/*
 * Turns a tagged string into coloured runs in one left-to-right scan. Parse finds each '<',
 * appends the text before it in the colour on top of a small fixed stack, then pushes a colour,
 * pops one, or keeps the '<' as text. Append writes over the runs already in the caller's vector,
 * so Parse has to trim what is left over at the end.
 */
#include "engine/ui/detail/RichText.h"

#include <array>
#include <optional>

namespace engine {
namespace {

constexpr std::string_view kOpen = "<color=#";
constexpr std::string_view kClose = "</color>";

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

// "rrggbb" or "rrggbbaa" to a colour with channels 0..1.
std::optional<glm::vec4> ParseHexColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) {
        return std::nullopt;
    }
    // Alpha starts at 1, so the six-digit form, which fills only three channels, gives an opaque
    // colour.
    glm::vec4 color{1.0F};
    for (std::size_t channel = 0; channel * 2 < hex.size(); ++channel) {
        const auto high = HexDigit(hex[channel * 2]);
        const auto low = HexDigit(hex[channel * 2 + 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        // Two digits make one byte: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        color[static_cast<glm::length_t>(channel)] = static_cast<float>(*high * 16 + *low) / 255.0F;
    }
    return color;
}

// Builds runs in place over an existing vector: used counts the runs written so far.
void Append(std::vector<TextRun>& runs, std::size_t& used, std::string_view text,
            const std::optional<glm::vec4>& color) {
    if (text.empty()) {
        return;
    }
    // Text in an unchanged colour joins the previous run, so "a<b" arrives in three pieces but
    // ends as one run.
    if (used > 0 && runs[used - 1].color == color) {
        runs[used - 1].text += text;
        return;
    }
    if (used == runs.size()) {
        runs.emplace_back();
    }
    // Assigning into the old string keeps its capacity, which is what lets a warm vector be
    // refilled without allocating.
    runs[used].text.assign(text);
    runs[used].color = color;
    ++used;
}

}  // namespace

void RichText::Parse(std::string_view text, std::vector<TextRun>& runs) {
    std::size_t used = 0;
    // Nesting deeper than this is kept as plain text; real texts nest one or two.
    constexpr std::size_t kMaxDepth = 8;
    std::array<glm::vec4, kMaxDepth> colors{};
    std::size_t depth = 0;
    const auto current = [&]() -> std::optional<glm::vec4> {
        if (depth == 0) {
            return std::nullopt;
        }
        return colors[depth - 1];
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t tag = text.find('<', pos);
        if (tag == std::string_view::npos) {
            Append(runs, used, text.substr(pos), current());
            break;
        }
        Append(runs, used, text.substr(pos, tag - pos), current());
        const std::string_view rest = text.substr(tag);
        if (rest.starts_with(kOpen)) {
            const std::size_t end = rest.find('>');
            const auto color = end == std::string_view::npos
                                   ? std::nullopt
                                   : ParseHexColor(rest.substr(kOpen.size(), end - kOpen.size()));
            if (color && depth < kMaxDepth) {
                colors[depth++] = *color;
                pos = tag + end + 1;
                continue;
            }
        } else if (rest.starts_with(kClose) && depth > 0) {
            --depth;
            pos = tag + kClose.size();
            continue;
        }
        // Not a tag we understand: the '<' is plain text.
        Append(runs, used, "<", current());
        // Only the '<' is consumed, so the rest of a rejected tag is scanned again as ordinary
        // text.
        pos = tag + 1;
    }
    // Drops runs that a longer earlier text left behind.
    runs.resize(used);
}

}  // namespace engine
