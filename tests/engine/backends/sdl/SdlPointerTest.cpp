#include "engine/backends/sdl/SdlPointer.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 1, SDL_TouchID device = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

struct PointerFixture : testing::Test {
    PointerFixture() { pointer.Resize({540, 960}, {1080, 1920}); }  // a high-DPI window

    // One frame of events.
    void Frame(std::initializer_list<SDL_Event> events) {
        input.BeginFrame();
        pointer.BeginEvents();
        for (const SDL_Event& event : events) {
            pointer.Handle(event, input);
        }
    }

    engine::SdlPointer pointer;
    engine::Input input;
};

}  // namespace

TEST_F(PointerFixture, MouseClicksLandInDrawablePixelsFromTheBottomLeft) {
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 100, 60)});
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(200.0f, 1920.0f - 120.0f));
    Frame({Mouse(SDL_MOUSEBUTTONUP, 100, 60)});
    EXPECT_TRUE(input.GetPointerUp());
}

TEST_F(PointerFixture, ATouchCountsOnceThoughSdlAlsoSendsItAsAMouse) {
    int downs = 0;
    int ups = 0;
    const auto count = [&] {
        downs += input.GetPointerDown() ? 1 : 0;
        ups += input.GetPointerUp() ? 1 : 0;
    };
    // The copies may arrive a frame late, where they would read as a second tap.
    Frame({Finger(SDL_FINGERDOWN, 0.25f, 0.75f)});
    count();
    EXPECT_EQ(input.pointerPosition(), glm::vec2(270.0f, 480.0f));
    Frame({Finger(SDL_FINGERUP, 0.25f, 0.75f)});
    count();
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 135, 720, SDL_TOUCH_MOUSEID)});
    count();
    Frame({Mouse(SDL_MOUSEBUTTONUP, 135, 720, SDL_TOUCH_MOUSEID)});
    count();
    Frame({});
    count();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);

    // And a mouse click that SDL reports as a touch as well.
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10)});
    Frame({Mouse(SDL_MOUSEBUTTONUP, 10, 10)});
    Frame({Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1, SDL_MOUSE_TOUCHID)});
    EXPECT_FALSE(input.GetPointerDown());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(20.0f, 1900.0f));
}

TEST_F(PointerFixture, OnlyTheFirstFingerDrivesThePointer) {
    Frame({Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1)});
    Frame({Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 2), Finger(SDL_FINGERMOTION, 0.1f, 0.5f, 2)});
    EXPECT_TRUE(input.GetPointer());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(540.0f, 960.0f));
    Frame({Finger(SDL_FINGERUP, 0.9f, 0.9f, 2)});
    EXPECT_FALSE(input.GetPointerUp());
    Frame({Finger(SDL_FINGERMOTION, 0.25f, 0.5f, 1), Finger(SDL_FINGERUP, 0.25f, 0.5f, 1)});
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(270.0f, 960.0f));
}

TEST_F(PointerFixture, AClickIntoAnUnfocusedWindowOnlyFocusesIt) {
    // Presses and releases that reach the game over one click in frames of their own.
    const auto click = [&] {
        Frame({Mouse(SDL_MOUSEBUTTONDOWN, 100, 60)});
        const bool down = input.GetPointerDown();
        Frame({Mouse(SDL_MOUSEBUTTONUP, 100, 60)});
        EXPECT_EQ(input.GetPointerUp(), down) << "a press and its release go together";
        return down;
    };
    const auto focus = [&](bool focused) {
        pointer.BeginEvents();
        pointer.FocusChanged(focused);
    };
    focus(false);
    // The desktop reports the focus after the click that brings it...
    EXPECT_FALSE(click());
    focus(true);
    EXPECT_TRUE(click()) << "focused since an earlier batch of events";

    // ...or just before it, in the same batch.
    focus(false);
    input.BeginFrame();
    focus(true);
    pointer.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 60), input);
    EXPECT_FALSE(input.GetPointerDown());
    Frame({Mouse(SDL_MOUSEBUTTONUP, 100, 60)});
    EXPECT_FALSE(input.GetPointerUp());
    EXPECT_TRUE(click());

    // Fingers focus nothing on a desktop and always reach the game.
    focus(false);
    Frame({Finger(SDL_FINGERDOWN, 0.5F, 0.5F)});
    EXPECT_TRUE(input.GetPointerDown());
}
