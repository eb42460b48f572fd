/*
 * Opens the level-complete panel, presses its claim and follows the coin icons until they land.
 * The fixture sets the earning and the collected coins, builds the labels and hidden icons, and
 * passes them in as parts. The tests then press Claim, run frames so the tweens move the icons,
 * and read the purse, the stage and the icons' active flags.
 */
#include "ui/LevelCompletedPanelBehaviour.h"

#include <array>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

namespace {

// The complete panel of a level that earned 75 coins, with three coin icons, on a
// world at the level's end; whole engine frames fly the icons.
class LevelCompletedPanelBehaviourTest : public ::testing::Test {
  protected:
    static constexpr std::int32_t kEarning = 75;

    LevelCompletedPanelBehaviourTest() {
        // Both figures are set before the panel is built, because the first test reads the labels
        // without running a frame.
        world_.data().SetEarningEntity(kEarning);
        world_.data().SetTryCoins(1234);
        engine::Scene& scene = world_.scene();
        LevelCompletedPanelBehaviour::Parts parts;
        parts.coinText = &scene.CreateObject("Earning").AddBehaviour<engine::Text>();
        parts.attemptCoinsText = &scene.CreateObject("Collected").AddBehaviour<engine::Text>();
        for (std::size_t i = 0; i < icons_.size(); ++i) {
            icons_[i] = &scene.CreateObject("Coin").AddBehaviour<engine::RectTransform>();
            // The icons start hidden, so an active one later shows that its flight has begun.
            icons_[i]->sceneObject().SetActive(false);
            parts.moneyImages.push_back(icons_[i]);
        }
        earning_ = parts.coinText;
        collected_ = parts.attemptCoinsText;
        panel_ = &scene.CreateObject("LevelComplete")
                      .AddBehaviour<LevelCompletedPanelBehaviour>(world_.contexts(), world_.engine().tweens(),
                                                                  world_.engine().random(), parts);
    }

    // Long enough for every icon to land.
    void Fly() { world_.RunFrames(120); }
    std::int32_t Coins() { return world_.data().currency().Count; }
    Stage stage() { return world_.contexts().level().levelStage().Stage; }

    // Starting at FinishComplete means the MainMenu stage checked later must come from the claim.
    TestWorld world_{TestWorld::Options().AtStage(Stage::FinishComplete)};
    LevelCompletedPanelBehaviour* panel_ = nullptr;
    std::array<engine::RectTransform*, 3> icons_{};
    engine::Text* earning_ = nullptr;
    engine::Text* collected_ = nullptr;
};

TEST_F(LevelCompletedPanelBehaviourTest, ItShowsTheEarningAndTheAttemptsCoins) {
    EXPECT_EQ(earning_->text(), "75");
    // 1234 is shortened to thousands with two decimals: 1.234 becomes 1.23.
    EXPECT_EQ(collected_->text(), "Collected $1.23K");
}

TEST_F(LevelCompletedPanelBehaviourTest,
       TheEarningIsPaidOnceWhenTheFirstCoinLandsHoweverOftenTheClaimIsPressed) {
    world_.data().ReplaceCurrency(100);
    panel_->Claim();
    panel_->Claim();
    world_.RunFrames(1);
    EXPECT_EQ(Coins(), 100) << "nothing is paid before a coin lands";
    EXPECT_TRUE(icons_[0]->sceneObject().activeSelf());
    Fly();
    // 100 + 75 = 175. Paying for each press would give 250, and paying for each of the three icons
    // 325.
    EXPECT_EQ(Coins(), 100 + kEarning);
    EXPECT_EQ(stage(), Stage::MainMenu);
    for (const engine::RectTransform* icon : icons_) {
        EXPECT_FALSE(icon->sceneObject().activeSelf()) << "a landed coin hides";
    }
    panel_->Claim();
    Fly();
    EXPECT_EQ(Coins(), 100 + kEarning) << "a claim in the same opening";

    // The next opening claims again, and a full purse stops at the top.
    panel_->sceneObject().SetActive(false);
    panel_->sceneObject().SetActive(true);
    // Only 10 below the top, so adding 75 would pass it by 65. Signed overflow is undefined in
    // C++, so the sum has to be held at the top.
    world_.data().ReplaceCurrency(std::numeric_limits<std::int32_t>::max() - 10);
    panel_->Claim();
    Fly();
    EXPECT_EQ(Coins(), std::numeric_limits<std::int32_t>::max());
}

}  // namespace
