/*
 * Builds an engine on a headless backend and follows calls made through its services to the
 * records the backend's devices keep. The backend is declared outside the inner block because it
 * must outlive the engine built on it, and because leaving that block is what ends the engine's
 * time as the current one.
 */
#include "engine/Engine.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/services/MemoryKeyValueStore.h"

TEST(Engine, IsCurrentWhileAliveAndWiresTheBackendsDevices) {
    EXPECT_FALSE(engine::Engine::HasCurrent());
    engine::HeadlessBackend backend;
    {
        engine::Engine engine(backend, std::make_unique<engine::MemoryKeyValueStore>(), 77);
        ASSERT_TRUE(engine::Engine::HasCurrent());
        EXPECT_EQ(&engine::Engine::Current(), &engine);
        EXPECT_EQ(engine.random().seed(), 77u);
        EXPECT_EQ(engine.screen().width(), 1080);
        EXPECT_EQ(engine.screen().height(), 1920);

        for (const char* sound : {"Sound01", "Sound02", "Sound03"}) {
            engine.audio().Play(sound);
            EXPECT_TRUE(engine.audio().IsPlaying(sound)) << sound;
        }
        // The size check is fatal, since the next line reads index 2.
        ASSERT_EQ(backend.audioDevice().calls().entries().size(), 3u);
        EXPECT_EQ(backend.audioDevice().calls().entries()[2].clip->name(), "Sound03");

        engine.haptics().Play(engine::HapticPreset::LightImpact);
        ASSERT_EQ(backend.haptics().played().entries().size(), 1u);
        EXPECT_EQ(backend.haptics().played().entries()[0], engine::HapticPreset::LightImpact);

        EXPECT_TRUE(engine.browser().Open("https://example.com/privacy").ok());
        EXPECT_FALSE(engine.browser().Open("file:///etc/passwd").ok());
        // One entry for two Open calls: the file: address was refused before it reached the
        // backend's opener.
        EXPECT_EQ(backend.urlOpener().opened(), std::vector<std::string>{"https://example.com/privacy"});

        engine.store().SetInt("CoinCountKey", 3);
        EXPECT_EQ(engine.store().GetInt("CoinCountKey"), 3);
    }
    EXPECT_FALSE(engine::Engine::HasCurrent());
}
