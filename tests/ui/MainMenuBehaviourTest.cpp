/*
 * Runs the main menu's shop against a real store: buying pops, starting play and buying the next
 * level. The fixture empties the pads, wires the buttons and labels to the menu and steps the
 * world once. A test then writes pad levels or counts to Registry, sets the coins, which also
 * steps the world so the buttons are refreshed, and calls the menu's methods directly. Because
 * those calls bypass the buttons, each purchase has to check its own conditions as well.
 */
#include "ui/MainMenuBehaviour.h"

#include <array>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "generated/DataEventSystems.h"
#include "persistence/Registry.h"
#include "support/TestWorld.h"
#include "ui/SlotsBehaviour.h"

namespace {

// The menu's shop alone: the add-ball, play and next-level buttons with their prices
// over eight bare pads, on a world in the main menu of a player past the tutorial,
// with pops priced 100 + 150 n + 200 n(n + 1)/2 and the next level at 1000.
class MainMenuBehaviourTest : public ::testing::Test {
  protected:
    static constexpr std::int32_t kNextLevelPrice = 1000;

    MainMenuBehaviourTest() {
        // Added before the menu exists, so that currency changes reach its listeners whenever the
        // world steps.
        world_.systems().Add<DataEventSystems>(world_.contexts());
        world_.data().SetLevelNumber(0);
        Registry::AddTutorial(true);
        Registry::UpgradeTutorial(true);
        for (int slot = 0; slot < Registry::MergeSlotCount; ++slot) {
            // Every pad starts free, so a test writes only the pads it cares about and can count
            // on the rest.
            Registry::SetMergeSlotLevel(slot, Registry::EmptySlot);
        }
        engine::Scene& scene = world_.scene();
        std::array<engine::SceneObject*, 2> groups{&scene.CreateObject("Pads"), &scene.CreateObject("Tray")};
        std::array<engine::SceneObject*, Registry::MergeSlotCount> pads{};
        for (engine::SceneObject*& pad : pads) {
            pad = &scene.CreateObject("Pad");
        }
        std::array<engine::SceneObject*, SlotsBehaviour::kTraySlots> tray{};
        for (engine::SceneObject*& pad : tray) {
            pad = &scene.CreateObject("TrayPad");
        }
        auto& slots =
            scene.CreateObject("Slots").AddBehaviour<SlotsBehaviour>(world_.contexts(), groups, pads, tray);
        // Filled by position, so this list must follow the order of the fields in Parts. Two
        // buttons swapped here would still compile and wire the wrong one.
        const MainMenuBehaviour::Parts parts{
            &Button("AddBall"), &Label("BallPrice"),  &slots,
            &Button("Play"),    &Button("NextLevel"), &Label("NextLevelPrice")};
        add_ball_ = parts.AddBallButton;
        ball_price_ = parts.BallPrice;
        play_ = parts.PlayButton;
        next_level_ = parts.NextLevelButton;
        next_level_price_ = parts.NextLevelPriceText;
        menu_ = &scene.CreateObject("MainMenu")
                     .AddBehaviour<MainMenuBehaviour>(world_.contexts(), world_.engine().analytics(), parts,
                                                      MainMenuBehaviour::Pricing{100, 150.0F, 200.0F});
        // One update and one step before the tests, so that the labels and buttons can be read
        // without further set-up; the next-level test checks its price text first thing.
        scene.RunUpdate();
        world_.Step();
    }

    engine::Button& Button(const char* name) {
        return world_.scene().CreateObject(name).AddBehaviour<engine::Button>();
    }
    engine::Text& Label(const char* name) {
        return world_.scene().CreateObject(name).AddBehaviour<engine::Text>();
    }
    // Coins in hand, as the currency's listeners hear of them at the end of the frame.
    void Coins(std::int32_t coins) {
        world_.data().ReplaceCurrency(coins);
        world_.Step();
    }
    // The overload without an argument only reads the purse and does not step the world.
    std::int32_t Coins() { return world_.data().currency().Count; }

    TestWorld world_{TestWorld::Options().AtStage(Stage::MainMenu).Adjust([](GameConfigData& config) {
        // A single price, for going on from level 0, where the fixture starts.
        config.nextLevelPrices = {kNextLevelPrice};
    })};
    MainMenuBehaviour* menu_ = nullptr;
    engine::Button* add_ball_ = nullptr;
    engine::Text* ball_price_ = nullptr;
    engine::Button* play_ = nullptr;
    engine::Button* next_level_ = nullptr;
    engine::Text* next_level_price_ = nullptr;
};

TEST_F(MainMenuBehaviourTest, APopsPriceGrowsWithThePopsBoughtAndStopsAtTheTopInsteadOfWrapping) {
    // Traced for 2 pops: 100 + 150 x 2 + 200 x 3 = 1000. For 10: 100 + 1500 + 200 x 55 = 12600. In
    // the last row the sum is about 4.6 x 10^20, past even a 64-bit integer, so widening the
    // arithmetic would not be enough without a cap.
    const struct {
        std::int32_t bought;
        std::int32_t price;
    } rows[] = {
        {0, 100},
        {1, 450},
        {2, 1000},
        {10, 12600},
        // 200 x n(n + 1)/2 alone is past the 32-bit top long before the count is.
        {100'000, std::numeric_limits<std::int32_t>::max()},
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()},
    };
    for (const auto& row : rows) {
        Registry::AddedBallCount(row.bought);
        EXPECT_EQ(menu_->AddBallPrice(), row.price) << row.bought << " pops bought";
    }
}

TEST_F(MainMenuBehaviourTest, APopIsForSaleWhenTheCoinsPayItAndAPadIsFree) {
    Coins(99);
    EXPECT_FALSE(add_ball_->interactable());
    EXPECT_EQ(ball_price_->text(), "100");
    Coins(100);
    EXPECT_TRUE(add_ball_->interactable());

    // Every pad taken or locked: no pop to be had at any price.
    for (int slot = 0; slot < Registry::MergeSlotCount; ++slot) {
        // Even pads are locked and odd ones hold a level 3 pop, so both kinds of unavailable pad
        // are covered.
        Registry::SetMergeSlotLevel(slot, slot % 2 == 0 ? Registry::LockedSlot : 3);
    }
    Coins(1'000'000);
    EXPECT_FALSE(add_ball_->interactable());
    // Called although the button is off: the purchase itself must refuse, leaving coins and count
    // unchanged.
    menu_->AddBall();
    EXPECT_EQ(Coins(), 1'000'000);
    EXPECT_EQ(Registry::AddedBallCount(), 0);
}

TEST_F(MainMenuBehaviourTest, ABoughtPopTakesTheLowestFreePadAndRaisesTheNextPrice) {
    // Pad 0 is locked and pad 1 is taken, which makes pad 2 the lowest free one.
    Registry::SetMergeSlotLevel(0, Registry::LockedSlot);
    Registry::SetMergeSlotLevel(1, 4);
    Coins(500);

    menu_->AddBall();
    world_.Step();
    // The first pop costs 100, so 500 leaves 400, and the next price is 450.
    EXPECT_EQ(Coins(), 400);
    // Level 0 is a real pop, the lowest, and not an empty pad; an empty pad is marked by
    // Registry::EmptySlot.
    EXPECT_EQ(Registry::GetMergeSlotLevel(2), 0);
    EXPECT_EQ(Registry::GetMergeSlotLevel(0), Registry::LockedSlot);
    EXPECT_EQ(Registry::GetMergeSlotLevel(1), 4);
    EXPECT_EQ(Registry::AddedBallCount(), 1);
    EXPECT_EQ(ball_price_->text(), "450");
    // 400 coins do not pay for the second.
    EXPECT_FALSE(add_ball_->interactable());
    menu_->AddBall();
    EXPECT_EQ(Coins(), 400);
    // Pad 3 would be next in line, so finding it empty shows that the refused purchase placed
    // nothing.
    EXPECT_EQ(Registry::GetMergeSlotLevel(3), Registry::EmptySlot);
}

TEST_F(MainMenuBehaviourTest, PlayWaitsForAPopInTheTray) {
    Registry::SetMergeSlotLevel(5, 2);  // a pad off the tray
    Coins(0);
    EXPECT_FALSE(play_->interactable());
    Registry::SetMergeSlotLevel(2, 0);
    // The purse does not change here; the call steps the world so that the button is read after
    // the new pad level is taken into account.
    Coins(0);
    EXPECT_TRUE(play_->interactable());
}

TEST_F(MainMenuBehaviourTest, TheNextLevelIsBoughtOnlyWhenTheCoinsPayItsPrice) {
    EXPECT_EQ(next_level_price_->text(), "1K");
    // One coin short: the button is off, and calling the purchase anyway must leave both level and
    // stage alone.
    Coins(kNextLevelPrice - 1);
    EXPECT_FALSE(next_level_->interactable());
    menu_->PurchaseNextLevel();
    EXPECT_EQ(Registry::LevelNo(), 0);
    EXPECT_EQ(world_.contexts().level().levelStage().Stage, Stage::MainMenu);

    Coins(kNextLevelPrice);
    EXPECT_TRUE(next_level_->interactable());
    menu_->PurchaseNextLevel();
    EXPECT_EQ(Registry::LevelNo(), 1);
    // The level is kept in two places, the store and the data context, and a purchase has to move
    // both together.
    EXPECT_EQ(world_.data().levelNumber().Number, 1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(world_.contexts().level().levelStage().Stage, Stage::GameStage);
}

}  // namespace
