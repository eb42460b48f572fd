/*
 * Runs whole engines on a headless backend with an in-memory store, so no window, sound card or
 * saved data is involved. Calls go in through the engine's services and are checked on the
 * backend's recording devices, or in through the input and are checked after RunFrame has carried
 * them to buttons and behaviours. The backend is declared ahead of its engines throughout, so it
 * outlives them. Pixel expectations rest on the headless screen being 1080 by 1920.
 */
#include "engine/Engine.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/camera/BoardShot.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Audio.h"
#include "engine/services/Browser.h"
#include "engine/services/MemoryKeyValueStore.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EveryFrame.h"

TEST(Engine, WiresTheBackendsDevices) {
    engine::HeadlessBackend backend;
    {
        engine::Engine engine(backend, std::make_unique<engine::MemoryKeyValueStore>(), 77);
        EXPECT_EQ(engine.random().seed(), 77u);
        EXPECT_EQ(engine.screen().width(), 1080);
        EXPECT_EQ(engine.screen().height(), 1920);

        for (const char* sound :
             {"Sound01", "Sound02", "Sound03", "PurchaseSound", "CompleteSound", "LevelFailSound"}) {
            engine.audio().Play(sound);
            EXPECT_TRUE(engine.audio().IsPlaying(sound)) << sound;
        }
        // One recorded call per Play, in the order played, so index 2 is the third name in the
        // list.
        ASSERT_EQ(backend.audioDevice().calls().entries().size(), 6u);
        EXPECT_EQ(backend.audioDevice().calls().entries()[2].clip->name(), "Sound03");

        engine.haptics().Play(engine::HapticPreset::LightImpact);
        ASSERT_EQ(backend.haptics().played().entries().size(), 1u);
        EXPECT_EQ(backend.haptics().played().entries()[0], engine::HapticPreset::LightImpact);

        EXPECT_TRUE(engine.browser().Open("https://example.com/privacy").ok());
        EXPECT_FALSE(engine.browser().Open("file:///etc/passwd").ok());
        // The refused file address must not reach the opener at all, so the list holds the web
        // address alone.
        EXPECT_EQ(backend.urlOpener().opened(), std::vector<std::string>{"https://example.com/privacy"});

        engine.store().SetInt("CoinCountKey", 3);
        EXPECT_EQ(engine.store().GetInt("CoinCountKey"), 3);
    }
}

// Both engines use the same backend but have their own store, scene and random generator. Objects
// and values put into the first must stay invisible to the second.
TEST(Engine, TwoEnginesLiveSideBySideWithNothingShared) {
    engine::HeadlessBackend backend;
    auto first =
        std::make_unique<engine::Engine>(backend, std::make_unique<engine::MemoryKeyValueStore>(), 3);
    engine::Engine second(backend, std::make_unique<engine::MemoryKeyValueStore>(), 3);
    first->scene().CreateObject("OnlyInTheFirst");
    first->store().SetInt("CoinCountKey", 9);
    EXPECT_EQ(second.scene().Find("OnlyInTheFirst"), nullptr);
    EXPECT_FALSE(second.store().GetInt("CoinCountKey").has_value());
    // Same seed, separate generators: a draw from one does not move the other.
    const int drawn = first->random().Int(0, 1000000);
    // With a shared generator this would be the second number of the sequence and would almost
    // certainly differ from the first.
    EXPECT_EQ(second.random().Int(0, 1000000), drawn);

    // Destroying one engine must leave the backend and the other engine able to run a frame.
    first.reset();
    second.RunFrame(1.0f / 60.0f);
    EXPECT_NE(second.scene().Find("Main Camera"), nullptr);
}

TEST(Engine, ATapOnAButtonClicksItAndTheGameStillSeesThePointer) {
    engine::HeadlessBackend backend;
    engine::Engine engine(backend, std::make_unique<engine::MemoryKeyValueStore>(), 1);
    engine::SceneObject& object = engine.scene().CreateObject("Play");
    object.transform().SetParent(&engine.canvas().transform(), false);
    auto& rect = object.AddBehaviour<engine::RectTransform>();
    rect.sizeDelta({200, 100});  // centred on the canvas
    object.AddBehaviour<engine::Image>();
    int clicks = 0;
    object.AddBehaviour<engine::Button>().AddClickHandler([&clicks] { ++clicks; });
    // Sampled from inside the frame by a behaviour, the way game code would read it. The "or"
    // latches the result, since later frames without a release would otherwise reset it.
    bool game_saw_release = false;
    engine.scene().CreateObject("Pointer Sampling").AddBehaviour<EveryFrame>([&] {
        game_saw_release = game_saw_release || engine.input().GetPointerUp();
    });

    // Half of the 1080 by 1920 screen, which is where the button sits.
    const glm::vec2 centre(540.0f, 960.0f);
    const glm::vec2 corner(10.0f, 10.0f);
    for (const auto& [press, release] : {std::pair{centre, centre}, {corner, corner}}) {
        // Starts a new input frame before the event is fed in, so the press and the release are
        // seen in separate frames, as a click needs.
        engine.input().BeginFrame();
        engine.input().PointerPressed(press);
        engine.RunFrame(1.0f / 60.0f);
        engine.input().BeginFrame();
        engine.input().PointerReleased(release);
        engine.RunFrame(1.0f / 60.0f);
    }
    EXPECT_EQ(clicks, 1);  // the tap in the corner hit nothing
    EXPECT_TRUE(game_saw_release);
}

TEST(Engine, TheMainCameraShowsTheWholeBoardFromTheFirstFrame) {
    engine::HeadlessBackend backend;
    engine::Engine engine(backend, std::make_unique<engine::MemoryKeyValueStore>(), 1);
    // The camera is read after a single frame, so the board shot has to be in place by then
    // without a blend or a settling period.
    engine.RunFrame(1.0f / 60.0f);
    // The board is 9 units tall at the screen's aspect: 4.5 * 1080 / 1920 gives a half width of
    // about 2.53.
    const float half_width = 4.5f * engine.screen().aspect();
    const glm::vec3 centre = engine.camera().WorldToScreenPoint({0.0f, 0.0f, engine::BoardShot::kCentreZ});
    EXPECT_NEAR(centre.x, 540.0f, 0.5f);
    EXPECT_NEAR(centre.y, 960.0f, 0.5f);
    // Two opposite corners bound the board on both axes. The half pixel of slack in the checks
    // below absorbs float rounding.
    for (const glm::vec3 corner : {glm::vec3(-half_width, 0, -4.6f), glm::vec3(half_width, 0, 4.6f)}) {
        const glm::vec3 at = engine.camera().WorldToScreenPoint(corner);
        EXPECT_GE(at.x, -0.5f);
        EXPECT_LE(at.x, 1080.5f);
        EXPECT_GE(at.y, -0.5f);
        // Below the display's band at the top.
        EXPECT_LE(at.y, 1920.0f * (1.0f - engine::BoardShot::kDisplayShare));
        EXPECT_GT(at.z, 0.0f);  // in front of the camera
    }
}
