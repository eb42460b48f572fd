/*
 * Checks the code generated for a small set of components, from the component tables up to a dump
 * of whole contexts. Each test starts with empty contexts, changes them through the typed
 * accessors and compares what entities, indexes and listeners then hold. Indexes follow a change
 * at once, but listeners hear of it when the event systems execute and flagged entities go when
 * the cleanup runs, so the order of calls matters in the event test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ecs/framework/EcsException.h"
#include "ecs/framework/EntityIndex.h"
#include "generated/Contexts.h"
#include "generated/ContextsDump.h"
#include "generated/DataEventSystems.h"
#include "generated/GameCleanupSystems.h"
#include "generated/GameEventSystems.h"

namespace {

class GeneratorOutputTest : public ::testing::Test {
  protected:
    Contexts contexts;
    // Declared after contexts: members are initialised in declaration order, and both references
    // are taken from it.
    GameContext& game = contexts.game();
    DataContext& data = contexts.data();
};

TEST_F(GeneratorOutputTest, IndicesFollowTheClassNamesListenersIncluded) {
    // The names stand in alphabetical order and an index is a place in that order: Label is 2,
    // after Destroyed and GameDestroyedListener. A new component that sorts earlier shifts the
    // ones behind it.
    EXPECT_EQ((std::vector<std::string_view>(GameComponentsLookup::componentNames.begin(),
                                             GameComponentsLookup::componentNames.end())),
              (std::vector<std::string_view>{"Destroyed", "GameDestroyedListener", "Label", "LabelListener",
                                             "Number", "Open", "OpenRemovedListener"}));
    EXPECT_EQ(
        (std::vector<std::string_view>(DataComponentsLookup::componentNames.begin(),
                                       DataComponentsLookup::componentNames.end())),
        (std::vector<std::string_view>{"AnyScoreListener", "DataDestroyedListener", "Destroyed", "Score"}));
    EXPECT_EQ(GameComponentsLookup::Label, 2);
    EXPECT_EQ(*GameComponentsLookup::componentTypes[GameComponentsLookup::Label], typeid(LabelComponent));
    // Compares addresses: repeated calls must hand out one matcher object, not equal copies.
    EXPECT_EQ(&GameMatcher::Label(), &GameMatcher::Label());
    EXPECT_EQ(GameMatcher::Label().allOfIndices(), std::vector<int>{GameComponentsLookup::Label});
}

TEST_F(GeneratorOutputTest, AccessorsAddReplaceAndRemoveThroughTheFramework) {
    GameEntity* entity = game.CreateEntity();
    entity->AddLabel("one", 1.5F);
    EXPECT_THROW(entity->AddLabel("two", 2.0F), ecs::EcsException);
    entity->ReplaceLabel("three", 3.0F);
    EXPECT_EQ(entity->label().Text, "three");
    EXPECT_FLOAT_EQ(entity->label().Size, 3.0F);
    entity->RemoveLabel();
    EXPECT_FALSE(entity->hasLabel());

    entity->isOpen(true);
    // A flag has no data, so the entity points at one static component instead of holding its own.
    EXPECT_EQ(entity->GetComponent(GameComponentsLookup::Open), &GameEntity::openComponent);
    IDestroyedEntity& shared = *entity;  // a flag of two contexts is reached through its interface
    shared.isDestroyed(true);
    EXPECT_TRUE(entity->isDestroyed());
}

TEST_F(GeneratorOutputTest, UniqueComponentsAndIndexesGoThroughTheContext) {
    data.SetScore(4);
    EXPECT_EQ(data.score().Value, 4);
    EXPECT_THROW(data.SetScore(5), ecs::EcsException);
    data.ReplaceScore(6);
    EXPECT_EQ(data.scoreEntity()->score().Value, 6);
    // Removing the unique component takes its entity along, hence the count of 0.
    data.RemoveScore();
    EXPECT_EQ(data.count(), 0);

    GameEntity* numbered = game.CreateEntity();
    numbered->AddNumber(7);
    // The cast is unchecked, so the entity and key types written here must match those the index
    // was generated with.
    auto& index = static_cast<ecs::PrimaryEntityIndex<GameEntity, std::int32_t>&>(
        game.GetEntityIndex(Contexts::Numbered));
    EXPECT_EQ(index.GetEntity(7), numbered);
    numbered->ReplaceNumber(8);
    EXPECT_EQ(index.GetEntity(7), nullptr);
    EXPECT_EQ(index.GetEntity(8), numbered);
    numbered->isDestroyed(true);  // the index's group leaves flagged entities out
    EXPECT_EQ(index.GetEntity(8), nullptr);
}

// Writes each call down as text, so one vector shows what was heard, with which values and in
// which order. The suffix " without score" would reveal that the entity passed in is not the one
// carrying the score.
struct Heard final : ILabelListener, IOpenRemovedListener, IAnyScoreListener {
    void OnLabel(GameEntity&, const std::string& text, float size) override {
        calls.push_back(text + "@" + std::to_string(static_cast<int>(size)));
    }
    void OnOpenRemoved(GameEntity&) override { calls.push_back("closed"); }
    void OnAnyScore(DataEntity& entity, std::int32_t value) override {
        calls.push_back("score " + std::to_string(value) + (entity.hasScore() ? "" : " without score"));
    }
    std::vector<std::string> calls;
};

TEST_F(GeneratorOutputTest, EventSystemsAnnounceAndCleanupDestroysFlaggedEntities) {
    GameEventSystems gameEvents(contexts);
    DataEventSystems dataEvents(contexts);
    GameCleanupSystems cleanup(contexts);
    ASSERT_EQ(gameEvents.systems().size(), 3u);  // Destroyed, Label, OpenRemoved
    Heard heard;
    GameEntity* entity = game.CreateEntity();
    entity->AddLabelListener(&heard);
    entity->AddOpenRemovedListener(&heard);
    entity->isOpen(true);
    entity->ReplaceLabel("a", 1.0F);
    // Two changes before one execute give a single call with the last value: "b@2" is heard, "a@1"
    // is not.
    entity->ReplaceLabel("b", 2.0F);
    data.CreateEntity()->AddAnyScoreListener(&heard);
    data.SetScore(3);

    gameEvents.Execute();
    dataEvents.Execute();
    entity->isOpen(false);
    gameEvents.Execute();
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"b@2", "score 3", "closed"}));

    // Taking out the last listener removes the listener component too.
    entity->RemoveLabelListener(&heard);
    EXPECT_FALSE(entity->hasLabelListener());
    entity->isDestroyed(true);
    cleanup.Cleanup();
    EXPECT_EQ(game.count(), 0);
}

TEST_F(GeneratorOutputTest, DumpListsEveryEntityByCreationIndexWithItsFields) {
    GameEntity* entity = game.CreateEntity();
    entity->AddLabel("x", 0.5F);
    entity->isOpen(true);
    Heard heard;
    entity->AddLabelListener(&heard);
    // The same listener added twice is counted twice; the dump gives that count, 2, in place of
    // the listeners themselves.
    entity->AddLabelListener(&heard);
    data.SetScore(2);
    const nlohmann::json expected = nlohmann::json::parse(R"({
        "Data": [{"id": 0, "Score": {"Value": 2}}],
        "Game": [{"id": 0, "Label": {"Size": 0.5, "Text": "x"}, "LabelListener": 2, "Open": true}]
    })");
    EXPECT_EQ(DumpContexts(contexts), expected);
}

}  // namespace
