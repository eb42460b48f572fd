/*
 * Drives one upgrade button through its start, a purchase it can pay for and one it cannot. The
 * fixture supplies the store, the configuration and the currency; Make builds the button from
 * them, and SetCoins then changes the balance and tells the listeners by hand, as no event systems
 * run here. A stored level has to be written before Make, because the button picks it up when it
 * starts.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/MemoryKeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "generated/Contexts.h"
#include "persistence/Registry.h"
#include "support/TestData.h"
#include "ui/IncrementalButtonBehaviour.h"

namespace {

// One incremental button on a scene of its own, over fresh contexts and an empty store.
class IncrementalButtonBehaviourTest : public ::testing::Test {
  protected:
    IncrementalButtonBehaviourTest() : data_(TestData::Load("small")), scene_(time_) {
        Registry::UseStore(store_);
        contexts_.config().SetGameConfig(&data_.gameConfig());
        contexts_.data().SetCurrency(0);
    }

    // The parts are added first because the behaviour receives pointers to them. Both texts sit on
    // the same object, so the pointers are what tells price from name. The update lets the
    // behaviour start before a test looks at it.
    IncrementalButtonBehaviour& Make(IncrementalButtonType type) {
        engine::SceneObject& object = scene_.CreateObject("Incremental");
        button_ = &object.AddBehaviour<engine::Button>();
        image_ = &object.AddBehaviour<engine::Image>();
        price_ = &object.AddBehaviour<engine::Text>();
        name_ = &object.AddBehaviour<engine::Text>();
        auto& behaviour = object.AddBehaviour<IncrementalButtonBehaviour>(
            contexts_, type, IncrementalButtonBehaviour::Parts{button_, image_, price_, name_});
        scene_.RunUpdate();
        return behaviour;
    }
    // Call after Make: the listener list is read from the currency entity, and nothing else in
    // this fixture registers one.
    void SetCoins(std::int32_t coins) {
        contexts_.data().ReplaceCurrency(coins);
        Registry::CoinCount(coins);
        // What the currency's listeners hear at the end of the frame.
        for (auto* listener : contexts_.data().currencyEntity()->anyCurrencyListener().value) {
            listener->OnAnyCurrency(*contexts_.data().currencyEntity(), coins);
        }
    }

    const glm::vec4& Active() const { return data_.gameConfig().ActiveTextColor(); }
    const glm::vec4& Inactive() const { return data_.gameConfig().InactiveTextColor(); }

    engine::MemoryKeyValueStore store_;
    // Outlives contexts_, which is given the address of its game configuration.
    GameData data_;
    // The scene goes first: its objects let go of their entities.
    Contexts contexts_;
    // Declared before scene_, which is constructed from it.
    engine::Time time_;
    engine::Scene scene_;
    // Null until Make fills them in; the scene's object owns the behaviours.
    engine::Button* button_ = nullptr;
    engine::Image* image_ = nullptr;
    engine::Text* price_ = nullptr;
    engine::Text* name_ = nullptr;
};

TEST_F(IncrementalButtonBehaviourTest, StartsFromTheStoredLevelWithItsNameSpriteAndPrice) {
    Registry::SetIncrementalLevel(IncrementalButtonType::FireRate, 3);
    const IncrementalButtonBehaviour& button = Make(IncrementalButtonType::FireRate);
    ASSERT_NE(button.linkedEntity(), nullptr);
    EXPECT_EQ(button.linkedEntity()->incrementalButton().Type, IncrementalButtonType::FireRate);
    EXPECT_EQ(button.Level(), 3);
    EXPECT_EQ(price_->text(), "$ 600");
    EXPECT_EQ(name_->text(), "FireRate");
    EXPECT_EQ(image_->sprite().name(), "FireRateIcon");
    // No coins: the button is off and its texts greyed.
    EXPECT_FALSE(button_->interactable());
    EXPECT_EQ(price_->color(), Inactive());
    EXPECT_EQ(name_->color(), Inactive());
}

TEST_F(IncrementalButtonBehaviourTest, AClickPaysTheLevelsPriceAndRaisesTheStoredLevel) {
    IncrementalButtonBehaviour& button = Make(IncrementalButtonType::Income);
    // With an empty store the button begins at level 1, priced 200: 250 coins pay for it and leave
    // 50, too few for the next price of 400.
    SetCoins(250);
    EXPECT_TRUE(button_->interactable());
    EXPECT_EQ(price_->color(), Active());

    button.OnClick();
    EXPECT_EQ(contexts_.data().currency().Count, 50);
    EXPECT_EQ(Registry::GetIncrementalLevel(IncrementalButtonType::Income), 2);
    EXPECT_EQ(button.linkedEntity()->incrementalButton().Level, 2);
    EXPECT_EQ(price_->text(), "$400");
    // 50 coins do not pay for level 2.
    button.OnClick();
    // OnClick was called directly, past the button's interactable state, so the refusal comes from
    // the behaviour itself: neither coins nor level move.
    EXPECT_EQ(contexts_.data().currency().Count, 50);
    EXPECT_EQ(Registry::GetIncrementalLevel(IncrementalButtonType::Income), 2);
}

}  // namespace
