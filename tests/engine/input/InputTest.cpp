#include "engine/input/Input.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// One frame: what the backend reports, then the phase the game should read.
struct Frame {
    std::vector<char> events;  // 'p' press, 'm' move, 'r' release
    bool down;
    bool held;
    bool up;
};

std::string Phases(const Input& input) {
    return std::string(input.GetPointerDown() ? "D" : "-") + (input.GetPointer() ? "H" : "-") +
           (input.GetPointerUp() ? "U" : "-");
}

void Play(const std::vector<Frame>& frames) {
    Input input;
    float x = 0.0F;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        input.BeginFrame();
        for (const char event : frames[i].events) {
            x += 1.0F;
            if (event == 'p') {
                input.PointerPressed({x, 2.0F});
            } else if (event == 'm') {
                input.PointerMoved({x, 2.0F});
            } else {
                input.PointerReleased({x, 2.0F});
            }
        }
        const std::string expected = std::string(frames[i].down ? "D" : "-") + (frames[i].held ? "H" : "-") +
                                     (frames[i].up ? "U" : "-");
        EXPECT_EQ(Phases(input), expected) << "frame " << i;
    }
}

TEST(InputTest, PointerPhasesAcrossFrames) {
    Play({
        {{}, false, false, false},
        {{'p'}, true, true, false},
        {{}, false, true, false},
        {{'m', 'm'}, false, true, false},
        {{'r'}, false, false, true},
        {{}, false, false, false},
        {{'r'}, false, false, false},  // a stray release while up
    });
}

TEST(InputTest, PhaseChangesWithinOneFrameAreAllSeen) {
    // A tap inside one frame: down now, up next frame, so a sampler sees both.
    Play({{{'p', 'r'}, true, true, false}, {{}, false, false, true}, {{}, false, false, false}});
    // Let go and touch again inside one frame: up now, down next frame.
    Play({{{'p'}, true, true, false},
          {{'r', 'p'}, false, false, true},
          {{}, true, true, false},
          {{'r'}, false, false, true}});
    // A tap inside one frame followed by a press in the next frame.
    Play({{{'p', 'r'}, true, true, false}, {{'p'}, false, false, true}, {{}, true, true, false}});
}

TEST(InputTest, PositionFollowsThePointerAndHeldOverReleasesKeepTheirPlace) {
    Input input;
    input.BeginFrame();
    input.PointerMoved({5.0F, 6.0F});
    EXPECT_EQ(input.pointerPosition(), glm::vec2(5.0F, 6.0F));
    input.PointerPressed({10.0F, 20.0F});
    input.PointerReleased({11.0F, 21.0F});
    EXPECT_EQ(input.pointerPosition(), glm::vec2(10.0F, 20.0F));
    input.BeginFrame();
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(11.0F, 21.0F));
}

TEST(InputTest, ACancelledPointerIsLetGoWithoutARelease) {
    Input input;
    input.BeginFrame();
    input.PointerPressed({1.0F, 1.0F});
    input.BeginFrame();
    input.CancelPointer();
    EXPECT_EQ(Phases(input), "---");
    // The cancel lasts over frames the game does not run until it has seen one.
    input.BeginFrame();
    input.PointerReleased({2.0F, 2.0F});
    EXPECT_EQ(Phases(input), "---") << "the pointer's own release comes after the cancel";
    EXPECT_TRUE(input.GetPointerCancelled());
    input.CancelSeen();
    EXPECT_FALSE(input.GetPointerCancelled());
    // A pointer that was not held has nothing to cancel, and a held-over press is dropped.
    input.BeginFrame();
    input.CancelPointer();
    EXPECT_FALSE(input.GetPointerCancelled());
    input.PointerPressed({3.0F, 3.0F});
    input.PointerReleased({3.0F, 3.0F});
    input.PointerPressed({4.0F, 4.0F});
    input.BeginFrame();
    input.CancelPointer();
    input.BeginFrame();
    EXPECT_EQ(Phases(input), "---");
}

TEST(InputTest, KeyPressesLastOneFrame) {
    Input input;
    input.BeginFrame();
    input.KeyPressed(Key::K);
    input.KeyPressed(Key::Digit9);
    EXPECT_TRUE(input.GetKeyDown(Key::K));
    EXPECT_TRUE(input.GetKeyDown(Key::Digit9));
    EXPECT_FALSE(input.GetKeyDown(Key::Escape));
    EXPECT_FALSE(input.GetKeyDown(Key::Digit0));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::K));
}

}  // namespace
}  // namespace engine
