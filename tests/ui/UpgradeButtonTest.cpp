/*
 * Builds a multiplier and a ball-count upgrade side by side and checks their labels, prices,
 * purchases and behaviour during the tutorial's upgrade step. Levels live in Registry and coins in
 * the data context; UpdateButton or a currency change brings the button in line with them.
 * Purchase reads the same state, takes the price and raises the stored level. Both buttons share
 * one purse but keep separate levels, so several checks watch the one that was not pressed.
 */
#include "ui/UpgradeButton.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "generated/DataEventSystems.h"
#include "persistence/Registry.h"
#include "support/TestWorld.h"
#include "ui/TutorialStep.h"

namespace {

// One upgrade button of each of two types on a world in the main menu: prices 10, 20
// and 30 for six levels (0 to 5), the multiplier worth 1.2 and 0.1 more a level.
class UpgradeButtonTest : public ::testing::Test {
  protected:
    // Keeps the parts beside the button, so a test can read the labels and faces that the button
    // writes to.
    struct Shown {
        UpgradeButton* button = nullptr;
        UpgradeButton::Parts parts;
        engine::Button* buy = nullptr;
    };

    UpgradeButtonTest() {
        world_.systems().Add<DataEventSystems>(world_.contexts());
        // Each type needs its own set of labels, or the two buttons would overwrite each other's
        // text.
        multiplier_ = Make(UpgradeButton::kMultiplier);
        ball_count_ = Make(UpgradeButton::kBallCount);
        world_.scene().RunUpdate();
    }

    Shown Make(int type) {
        engine::Scene& scene = world_.scene();
        Shown shown;
        shown.parts.PriceText = &scene.CreateObject("Price").AddBehaviour<engine::Text>();
        shown.parts.ValueText = &scene.CreateObject("Value").AddBehaviour<engine::Text>();
        shown.parts.LevelText = &scene.CreateObject("Level").AddBehaviour<engine::Text>();
        // Order matters: the first face is the one to buy with, and the second is shown in its
        // place at the top level.
        shown.parts.buttons = {&scene.CreateObject("Buy"), &scene.CreateObject("Top")};
        shown.buy = &shown.parts.buttons[0]->AddBehaviour<engine::Button>();
        shown.button = &scene.CreateObject("Upgrade").AddBehaviour<UpgradeButton>(
            world_.contexts(), world_.engine().tweens(), type, shown.parts,
            std::vector<std::int32_t>{10, 20, 30});
        return shown;
    }
    // Coins in hand, as the currency's listeners hear of them at the end of the frame.
    void Coins(std::int32_t coins) {
        world_.data().ReplaceCurrency(coins);
        world_.Step();
    }
    std::int32_t Coins() { return world_.data().currency().Count; }

    TestWorld world_{TestWorld::Options().AtStage(Stage::MainMenu).Adjust([](GameConfigData& config) {
        config.multiplierMaxLevel = 6;
        config.ballCountMaxLevel = 6;
        config.baseMultiplier = 1.2F;
        config.multiplierPerLevel = 0.1F;
    })};
    Shown multiplier_;
    Shown ball_count_;
};

TEST_F(UpgradeButtonTest, ItShowsThePriceLevelAndValueOfTheStoredLevelAndMaxAtTheTop) {
    // Stored levels count from 0 and shown ones from 1, so stored level 2 reads Lv 3/6. Its value
    // is 1.2 + 2 x 0.1 = 1.4 and its price the third entry, 30. The top is stored level 5, one
    // below the configured 6.
    const struct {
        const char* price;
        const char* level;
        const char* value;
        std::int32_t stored;
        bool top;
    } rows[] = {
        {"10", "Lv 1/6", "1.2+<color=#92ee62ff>0.1</color>", 0, false},
        {"30", "Lv 3/6", "1.4+<color=#92ee62ff>0.1</color>", 2, false},
        // Levels past the price table pay its last price.
        {"30", "Lv 5/6", "1.6+<color=#92ee62ff>0.1</color>", 4, false},
        {"MAX", "Lv 6/6", "1.7+<color=#92ee62ff>0.1</color>", 5, true},
        // Above the top (an edited store) is at the top all the same.
        {"MAX", "Lv 10/6", "2.1+<color=#92ee62ff>0.1</color>", 9, true},
    };
    for (const auto& row : rows) {
        Registry::MultiplierLevel(row.stored);
        // Writing the level to Registry is followed by an explicit refresh, so the labels are read
        // for this row and not the one before.
        multiplier_.button->UpdateButton();
        SCOPED_TRACE("stored level " + std::to_string(row.stored));
        EXPECT_EQ(multiplier_.parts.PriceText->text(), row.price);
        EXPECT_EQ(multiplier_.parts.LevelText->text(), row.level);
        EXPECT_EQ(multiplier_.parts.ValueText->text(), row.value);
        EXPECT_EQ(multiplier_.parts.buttons[0]->activeSelf(), !row.top) << "the buy face";
        EXPECT_EQ(multiplier_.parts.buttons[1]->activeSelf(), row.top) << "the top face";
    }
    // A level below 0 (an edited store) pays the first price.
    Registry::MultiplierLevel(-3);
    EXPECT_EQ(multiplier_.button->Price(), 10);
}

TEST_F(UpgradeButtonTest, ALevelIsBoughtOnlyWithTheCoinsItCostsAndNeverPastTheTop) {
    // Level 1 costs the second price, 20. The 19 coins below would pay the first price of 10, so
    // the refusal also shows that the price follows the stored level.
    Registry::BallCountLevel(1);
    Coins(19);
    EXPECT_FALSE(ball_count_.buy->interactable());
    // Called past the disabled button: Purchase has to check the coins itself.
    ball_count_.button->Purchase();
    EXPECT_EQ(Coins(), 19);
    EXPECT_EQ(Registry::BallCountLevel(), 1);

    Coins(20);
    EXPECT_TRUE(ball_count_.buy->interactable());
    ball_count_.button->Purchase();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Registry::BallCountLevel(), 2);
    // The label is expected to change with the purchase itself, as no step is run in between.
    EXPECT_EQ(ball_count_.parts.LevelText->text(), "Lv 3/6");
    EXPECT_EQ(Registry::MultiplierLevel(), 0) << "the other upgrade keeps its level";

    Registry::BallCountLevel(5);
    // More than enough coins, so only the top level can be the reason for the refusal.
    Coins(1'000'000);
    ball_count_.button->Purchase();
    EXPECT_EQ(Coins(), 1'000'000);
    EXPECT_EQ(Registry::BallCountLevel(), 5);
}

TEST_F(UpgradeButtonTest, InTheUpgradeStepOnlyTheMultipliersPressCountsAndItEndsTheStepPaidOrNot) {
    world_.game().ReplaceFinger(TutorialStep::Upgrade);
    Coins(0);
    // During this step the multiplier can be pressed with an empty purse, because the press is
    // what moves the tutorial on.
    EXPECT_TRUE(multiplier_.buy->interactable());
    // The coins would pay for the ball count many times over, so its button is off because of the
    // step and not the price.
    Coins(1000);
    EXPECT_FALSE(ball_count_.buy->interactable());
    ball_count_.button->Purchase();
    EXPECT_EQ(Registry::BallCountLevel(), 0);
    EXPECT_EQ(TutorialStep::Current(world_.game()), TutorialStep::Upgrade);

    // Lowered to 5, below the price of 10, so that the press ends the step without buying: coins
    // and level stay as they were.
    Coins(5);
    multiplier_.button->Purchase();
    EXPECT_EQ(TutorialStep::Current(world_.game()), TutorialStep::None);
    EXPECT_TRUE(Registry::UpgradeTutorial());
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(Registry::MultiplierLevel(), 0);
    // The step is over: the other upgrades sell again.
    world_.Step();
    // Still off, but now for want of coins, as 5 does not pay 10; the next lines raise the purse
    // to exactly the price and the button comes on.
    EXPECT_FALSE(ball_count_.buy->interactable());
    Coins(10);
    EXPECT_TRUE(ball_count_.buy->interactable());
}

}  // namespace
