/*
 * Builds the full set of contexts and checks their order, their reset and the shared instance. The
 * first two tests work on a local Contexts, while the last one changes state that belongs to the
 * whole process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/Contexts.h"

namespace {

TEST(ContextsTest, AllContextsInCreationOrderWithTheirCounts) {
    Contexts contexts;
    std::vector<std::string> names;
    std::vector<int> totals;
    for (ecs::ContextBase* context : contexts.allContexts()) {
        names.push_back(context->ToString());
        totals.push_back(context->totalComponents());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Ads", "Analytics", "Config", "Data", "Game", "Haptic", "IAP",
                                               "Input", "Level", "UI"}));
    EXPECT_EQ(totals, (std::vector<int>{6, 6, 3, 14, 67, 4, 0, 2, 3, 8}));
    // Comparing addresses shows that the list refers to the same objects the accessors return, not
    // to copies.
    EXPECT_EQ(contexts.allContexts()[4], &contexts.game());
    EXPECT_EQ(contexts.allContexts()[9], &contexts.uI());
}

TEST(ContextsTest, ResetDestroysEverythingAndRestartsTheCreationIndex) {
    Contexts contexts;
    contexts.data().SetCurrency(3);
    GameEntity* ball = contexts.game().CreateEntity();
    ball->AddBall(0);
    contexts.game().CreateEntity()->AddMergeSlot(1);
    // The group is fetched before the reset and read after it, so a reset must empty the group but
    // leave the object in place.
    auto& balls = contexts.game().GetGroup(GameMatcher::Ball());

    contexts.Reset();
    for (ecs::ContextBase* context : contexts.allContexts()) {
        EXPECT_EQ(context->count(), 0) << context->ToString();
    }
    EXPECT_EQ(balls.count(), 0);
    EXPECT_FALSE(contexts.data().hasCurrency());
    EXPECT_EQ(contexts.game().CreateEntity()->creationIndex(), 0);
    // The indexes survive the reset and follow new entities.
    contexts.game().CreateEntity()->AddMergeSlot(1);
    // The count is 1, not 2, as the entity that held slot 1 before the reset is gone.
    EXPECT_EQ(contexts.game().GetGroup(GameMatcher::MergeSlot()).count(), 1);
}

TEST(ContextsTest, SharedInstanceIsKeptUntilReplaced) {
    Contexts& first = Contexts::sharedInstance();
    EXPECT_EQ(&Contexts::sharedInstance(), &first);
    auto replacement = std::make_unique<Contexts>();
    // The raw pointer is taken before the move, since the unique_ptr gives up its object there.
    Contexts* expected = replacement.get();
    Contexts::sharedInstance(std::move(replacement));
    EXPECT_EQ(&Contexts::sharedInstance(), expected);
    Contexts::sharedInstance(nullptr);
}

}  // namespace
