/*
 * Taps and reopens the sound, vibration and screen-shake switches and compares three things: the
 * stored setting, the toggle's state and the face shown. A tap goes from the toggle through its
 * change handler to Switch, which writes the setting. Reopening goes the other way, from the store
 * to the toggle and its faces. Stored and Store let the tests reach the settings without going
 * through a switch.
 */
#include "ui/SettingsSwitchBehaviour.h"

#include <array>

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "persistence/Registry.h"
#include "support/TestWorld.h"

namespace {

using Setting = SettingsSwitchBehaviour::Parts::Setting;

// The three switches of the settings panel, each toggle wired to its switch as the
// panel wires them, over a store with every setting on.
class SettingsSwitchBehaviourTest : public ::testing::Test {
  protected:
    static constexpr std::array<Setting, 3> kSettings{Setting::Sound, Setting::Vibration,
                                                      Setting::ScreenShake};

    SettingsSwitchBehaviourTest() {
        for (const Setting setting : kSettings) {
            // Written before any switch is built, since the first test expects each of them to
            // show on from the start.
            Store(setting, true);
        }
        for (std::size_t i = 0; i < kSettings.size(); ++i) {
            engine::Scene& scene = world_.scene();
            SettingsSwitchBehaviour::Parts& parts = parts_[i];
            parts.On = &scene.CreateObject("On");
            parts.Off = &scene.CreateObject("Off");
            switches_[i] = &scene.CreateObject("Switch");
            parts.Toggle = &switches_[i]->AddBehaviour<engine::Toggle>();
            parts.Of = kSettings[i];
            auto& behaviour = switches_[i]->AddBehaviour<SettingsSwitchBehaviour>(parts);
            // The handler is added once the behaviour exists, because it captures a reference to
            // it. That reference names the scene's object and not a local copy, so it stays valid
            // after the constructor returns.
            parts.Toggle->AddChangedHandler([&behaviour](bool /*on*/) { behaviour.Switch(); });
        }
    }

    static bool Stored(Setting setting) {
        switch (setting) {
            case Setting::Sound:
                return Registry::SoundOn();
            case Setting::Vibration:
                return Registry::VibrationOn();
            case Setting::ScreenShake:
                return Registry::ScreenShakeOn();
        }
        // Reached only by a value outside the three settings; without it such a value would run
        // off the end of a function that must return.
        return false;
    }
    static void Store(Setting setting, bool on) {
        switch (setting) {
            case Setting::Sound:
                Registry::SoundOn(on);
                break;
            case Setting::Vibration:
                Registry::VibrationOn(on);
                break;
            case Setting::ScreenShake:
                Registry::ScreenShakeOn(on);
                break;
        }
    }
    // Which face the switch shows: true for on; fails when it shows both or neither.
    bool ShowsOn(std::size_t i) const {
        // Exactly one face must be active. A failure is recorded without stopping the test, and
        // the On face still decides the result.
        EXPECT_NE(parts_[i].On->activeSelf(), parts_[i].Off->activeSelf())
            << "switch " << i << " shows one face";
        return parts_[i].On->activeSelf();
    }

    TestWorld world_;
    std::array<SettingsSwitchBehaviour::Parts, 3> parts_{};
    std::array<engine::SceneObject*, 3> switches_{};
};

TEST_F(SettingsSwitchBehaviourTest, ATapStoresItsOwnSettingAloneAndShowsIt) {
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
        SCOPED_TRACE("switch " + std::to_string(i));
        // Ends the test on failure: a tap on a switch that began off would turn it on and make the
        // checks below misleading.
        ASSERT_TRUE(ShowsOn(i));
        (void)parts_[i].Toggle->OnPointerClick();
        EXPECT_FALSE(ShowsOn(i));
        for (std::size_t other = 0; other < kSettings.size(); ++other) {
            // The taps build up: after switch 0 only settings 1 and 2 are still on, after switch 1
            // only setting 2, and after the last none. Writing to a neighbour's setting would
            // break this pattern.
            EXPECT_EQ(Stored(kSettings[other]), other > i) << "setting " << other;
        }
    }
    (void)parts_[1].Toggle->OnPointerClick();
    EXPECT_TRUE(Stored(Setting::Vibration));
    EXPECT_TRUE(ShowsOn(1));
}

TEST_F(SettingsSwitchBehaviourTest, OpeningThePanelShowsWhatIsStoredWhateverTheToggleWasLeftAt) {
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
        SCOPED_TRACE("switch " + std::to_string(i));
        // Closes the switch first, so that activating it again is what makes it read the store.
        switches_[i]->SetActive(false);
        // Stored elsewhere while the panel was shut (the browser asking for less motion, a reset).
        Store(kSettings[i], false);
        switches_[i]->SetActive(true);
        EXPECT_FALSE(parts_[i].Toggle->isOn());
        EXPECT_FALSE(ShowsOn(i));
        switches_[i]->SetActive(false);
        // Then back the other way, so a switch that always opened as off would not pass.
        Store(kSettings[i], true);
        switches_[i]->SetActive(true);
        EXPECT_TRUE(parts_[i].Toggle->isOn());
        EXPECT_TRUE(ShowsOn(i));
    }
}

}  // namespace
