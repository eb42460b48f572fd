/*
 * Runs the game in a real SDL window and feeds it made-up events through SDL's own queue, so the
 * path from the platform to the game is tested as well. The fixture opens the window, then builds
 * the engine on it and the runner on both. A test pushes an event, lets the runner step one frame
 * to take it up, and then looks at the pause state, the console, the screen or the pointer.
 */
#include <SDL.h>

#include <memory>

#include <gtest/gtest.h>

#include "app/GameRunner.h"
#include "engine/Engine.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/camera/BoardShot.h"
#include "engine/camera/Camera.h"
#include "engine/debug/DebugConsole.h"
#include "engine/debug/DebugOptions.h"
#include "engine/input/Input.h"
#include "engine/services/MemoryKeyValueStore.h"
#include "engine/time/Time.h"

namespace {

// The event is zeroed first, so the fields that are not set here, such as modifiers and repeat,
// read as none.
SDL_Event Key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event Window(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(what);
    return event;
}

// A real window under a virtual display: what the platform hands the game
// when the player presses keys, switches away or resizes the window.
class SdlWindow : public testing::Test {
  protected:
    void SetUp() override {
        if (!engine::SdlBackend::DisplayAvailable()) {
            // The skip leaves SetUp at once and the test body does not run. TearDown still does,
            // and resetting the empty pointers there has no effect.
            GTEST_SKIP() << "no display: these run under xvfb-run as ctest's app.window";
        }
        const engine::Status opened = engine::SdlBackend::Open(window_, false);
        ASSERT_TRUE(opened.ok()) << opened.message();
        engine_ =
            std::make_unique<engine::Engine>(*window_, std::make_unique<engine::MemoryKeyValueStore>(), 1);
        runner_ = std::make_unique<GameRunner>(*window_, *engine_);
    }

    void TearDown() override {
        // The runner was built on references to the engine and the window, and the engine on one
        // to the window, so they are taken down in reverse order.
        runner_.reset();
        engine_.reset();
        window_.reset();
    }

    // SDL copies the event into its queue, so a local may be passed. A failed assertion here
    // returns only from this helper; the test goes on with the failure recorded.
    void Step(SDL_Event event) {
        SDL_PushEvent(&event);
        ASSERT_TRUE(runner_->StepFrame());
    }

    std::unique_ptr<engine::SdlBackend> window_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<GameRunner> runner_;
};

}  // namespace

TEST_F(SdlWindow, EscapeAndLosingFocusPauseUnderTheNoticeAndTheConsoleKeysShowIt) {
    Step(Key(SDLK_ESCAPE));
    EXPECT_TRUE(runner_->paused());
    const int frame = engine_->time().frameCount();
    ASSERT_TRUE(runner_->StepFrame());  // the notice is drawn; no game time passes
    EXPECT_EQ(engine_->time().frameCount(), frame);
    Step(Key(SDLK_ESCAPE));
    EXPECT_FALSE(runner_->paused());

    Step(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(runner_->paused());
    Step(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(runner_->paused());

    engine::DebugConsole& console = engine_->debugConsole();
    console.Start();
    int value = 3;
    // The closures refer to the local value, so the page must not be drawn after this test body
    // has returned.
    console.options().Add(engine::DebugOptions::IntProperty{
        "Value", "Value", "Things", 0, 9, [&] { return value; }, [&](int v) { value = v; }});
    console.options().Add(engine::DebugOptions::Readout{"Line", [](std::string& text) { text = "shown"; }});
    // Either key both opens and closes the console, so each pass must leave it closed for the next
    // key.
    for (const SDL_Keycode key : {SDLK_BACKQUOTE, SDLK_F1}) {
        Step(Key(key));
        EXPECT_TRUE(console.visible());
        ASSERT_TRUE(runner_->StepFrame());  // drawn with its page
        Step(Key(key));
        EXPECT_FALSE(console.visible());
    }
    EXPECT_EQ(value, 3);  // drawing the page writes nothing
}

TEST_F(SdlWindow, AResizedWindowResizesTheScreenAndMapsThePointerToIt) {
    // The fixture keeps only the backend, so SDL's own handle is taken from the current GL
    // context.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 400, 800);
    // The window system may answer a resize late, and the answer arrives through the events of
    // later frames. The loop waits up to 200 frames of at least 5 ms each, about a second, and the
    // assertions after it turn a timeout into a failure.
    for (int frame = 0; frame < 200 && engine_->screen().width() != 400; ++frame) {
        ASSERT_TRUE(runner_->StepFrame());
        SDL_Delay(5);
    }
    ASSERT_EQ(engine_->screen().width(), 400);
    ASSERT_EQ(engine_->screen().height(), 800);

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 100;
    press.button.y = 200;
    // SDL counts y from the top, so 200 in a window 800 high becomes 800 - 200 = 600 from the
    // bottom.
    Step(press);
    // Drawable pixels, origin at the bottom left.
    EXPECT_EQ(engine_->input().pointerPosition(), glm::vec2(100.0F, 600.0F));
    EXPECT_EQ(engine_->camera().screenSize(), glm::vec2(400.0F, 800.0F));
    EXPECT_FLOAT_EQ(engine_->camera().layoutAspect(), engine::BoardShot::kFrameAspect);
}
