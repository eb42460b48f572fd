/*
 * Checks how a string with colour tags becomes runs of plain text with an optional colour, first
 * through RichText::Parse alone, then through a Text whose runs must follow when its string is
 * replaced.
 */
#include "engine/ui/detail/RichText.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"

namespace engine {
namespace {

const glm::vec4 kGreen{0x92 / 255.0F, 0xee / 255.0F, 0x62 / 255.0F, 1.0F};

TEST(RichTextTest, SplitsColourTagsIntoRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // The tag's last two digits are the alpha: 80 in hex is 128, so 128/255. A tag of six digits
    // has none and must come out opaque, as kGreen is.
    const glm::vec4 red{1, 0, 0, 0x80 / 255.0F};
    const Case cases[] = {
        {"1.5+<color=#92ee62ff>0.1</color>", {{"1.5+", std::nullopt}, {"0.1", kGreen}}},
        {"<color=#FF000080>a<color=#92ee62>b</color>c</color>d",
         {{"a", red}, {"b", kGreen}, {"c", red}, {"d", std::nullopt}}},
        {"open <color=#92ee62ff>to the end", {{"open ", std::nullopt}, {"to the end", kGreen}}},
        // Not tags: kept as written.
        {"a < b </color> <color=#12345>x", {{"a < b </color> <color=#12345>x", std::nullopt}}},
        {"<color=#zzzzzz>q<b>", {{"<color=#zzzzzz>q<b>", std::nullopt}}},
        {"<color=#92ee62ff></color>", {}},
        {"", {}},
    };
    // One vector for every case: leftovers of a longer earlier result must not survive.
    std::vector<TextRun> runs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RichText::Parse(c.text, runs);
        EXPECT_EQ(runs, c.runs);
    }
}

TEST(RichTextTest, TextKeepsRunsInStepWithItsString) {
    Text text("Lv <color=#92ee62ff>2</color>/5");
    EXPECT_EQ(text.plainText(), "Lv 2/5");
    // The tagged string held three runs; the untagged one must leave a single run without colour.
    text.text("MAX");
    ASSERT_EQ(text.runs().size(), 1U);
    EXPECT_EQ(text.runs()[0], (TextRun{"MAX", std::nullopt}));
}

}  // namespace
}  // namespace engine
