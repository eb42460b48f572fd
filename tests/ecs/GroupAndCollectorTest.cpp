/*
 * Exercises groups, collectors and reactive systems through entity changes in a game context.
 * Adding, replacing or removing a component updates group membership and raises group events. A
 * collector gathers the entities behind the events it watches, and a reactive system takes over
 * what its collector gathered, filters it and executes on what passes. Whoever gathered an entity
 * also retains it, so the tests check owners and object reuse next to counts. Each collector or
 * system is created before the changes it is expected to gather.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "ecs/framework/EcsException.h"
#include "ecs/framework/ReactiveSystem.h"
#include "generated/Contexts.h"

namespace {

// Reactive systems hide the phase behind their typed Execute; pipelines call it through the interface.
void ExecutePhase(ecs::IExecuteSystem& system) {
    system.Execute();
}

class GroupAndCollectorTest : public ::testing::Test {
  protected:
    Contexts contexts;
    // Must stay declared after contexts: members are initialised in declaration order, and this
    // one calls into that object.
    GameContext& game = contexts.game();
};

TEST_F(GroupAndCollectorTest, GroupFollowsAllOfAnyOfAndNoneOf) {
    GameEntity* ball = game.CreateEntity();
    ball->AddBall(0);
    ball->AddPosition({});
    GameEntity* pop = game.CreateEntity();
    pop->AddPop(0);
    pop->AddPosition({});

    // Built after the entities exist: it starts with the ones that match.
    auto& moving =
        game.GetGroup(GameMatcher::AllOf(GameMatcher::Position()).NoneOf({GameComponentsLookup::Destroyed}));
    auto& pieces = game.GetGroup(GameMatcher::AnyOf(GameMatcher::Ball(), GameMatcher::Pop()));
    EXPECT_EQ(moving.count(), 2);
    EXPECT_EQ(pieces.count(), 2);

    // The flag is what NoneOf excludes, so pop leaves moving although it keeps its Position. It
    // stays in pieces until its Pop is removed, because that group ignores the flag.
    pop->isDestroyed(true);
    EXPECT_EQ(moving.count(), 1);
    EXPECT_TRUE(moving.ContainsEntity(*ball));
    EXPECT_FALSE(moving.ContainsEntity(*pop));
    pop->RemovePop();
    EXPECT_EQ(pieces.count(), 1);

    // Starts with pop, which is no longer a member, so a call that appended instead of clearing
    // would give two entries.
    std::vector<GameEntity*> copy{pop};  // cleared before filling
    EXPECT_EQ(moving.GetEntities(copy), std::vector<GameEntity*>{ball});
    EXPECT_EQ(moving.GetSingleEntity(), ball);
}

TEST_F(GroupAndCollectorTest, SingleEntityIsNoneWhenEmptyAndAnErrorWhenMany) {
    auto& group = game.GetGroup(GameMatcher::Ball());
    EXPECT_EQ(group.GetSingleEntity(), nullptr);
    game.CreateEntity()->AddBall(0);
    game.CreateEntity()->AddBall(1);
    EXPECT_THROW((void)group.GetSingleEntity(), ecs::EcsException);
}

TEST_F(GroupAndCollectorTest, CollectorGathersWatchedEventsOnceEachAndRetains) {
    struct Case {
        const char* name;
        ecs::GroupEvent event;
        int after_add;      // collected after adding Position to two entities
        int after_remove;   // then after removing it from the first
        int after_replace;  // then after clearing and replacing on the second
    };
    // A replace counts as a removal followed by an addition, which explains the numbers. In the
    // "removed" row the two adds are not watched, but the replace on b is, giving 1; removing a
    // makes 2. In the "added" row the removal of a is not watched, so the count stays at 2. After
    // the clear, the replace on b alone gives 1 in every row.
    const Case cases[] = {
        {"added", ecs::GroupEvent::Added, 2, 2, 1},
        {"removed", ecs::GroupEvent::Removed, 1, 2, 1},
        {"both", ecs::GroupEvent::AddedOrRemoved, 2, 2, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // New contexts for each row, so entities and collectors from the row before cannot affect
        // the counts.
        Contexts fresh;
        GameContext& context = fresh.game();
        auto collector = context.CreateCollector(GameMatcher::Position(), test.event);
        GameEntity* a = context.CreateEntity();
        GameEntity* b = context.CreateEntity();
        a->AddPosition({});
        b->AddPosition({});
        // Comes before the first count on purpose: b was already collected in the "added" and
        // "both" rows, and a second event must not count it twice.
        b->ReplacePosition({1, 0, 0});
        EXPECT_EQ(collector->count(), test.after_add);
        a->RemovePosition();
        EXPECT_EQ(collector->count(), test.after_remove);
        // By now a has lost its Position, yet it must still be retained here, since collecting
        // does not depend on present membership.
        for (ecs::Entity* entity : collector->collectedEntities()) {
            EXPECT_TRUE(entity->IsOwner(collector.get()));
        }
        collector->ClearCollectedEntities();
        EXPECT_FALSE(a->IsOwner(collector.get()));
        b->ReplacePosition({2, 0, 0});
        EXPECT_EQ(collector->count(), test.after_replace);
    }
}

TEST_F(GroupAndCollectorTest, CollectedEntityIsNotReusedUntilTheCollectorLetsGo) {
    auto collector = game.CreateCollector(GameMatcher::Position(), ecs::GroupEvent::Removed);
    GameEntity* entity = game.CreateEntity();
    entity->AddPosition({});
    // Destroying takes the Position away, which raises the watched removal. The collector then
    // still holds the entity after the context has given it up.
    entity->Destroy();
    ASSERT_EQ(collector->count(), 1);
    EXPECT_NE(game.CreateEntity(), entity);
    collector->ClearCollectedEntities();
    // With the last holder gone the object can be handed out again, so the same pointer comes
    // back.
    EXPECT_EQ(game.CreateEntity(), entity);
}

// Records what it executed; an optional action runs inside Execute.
class PositionRecorder final : public ecs::ReactiveSystem<GameEntity> {
  public:
    explicit PositionRecorder(GameContext& context)
        : ReactiveSystem(context.CreateCollector(GameMatcher::Position())) {}

    std::vector<std::vector<GameEntity*>> runs;
    std::function<void(std::vector<GameEntity*>&)> during;

  protected:
    // Judged when the system runs, not when the change happened, so an entity that lost its
    // Position in between is dropped.
    bool Filter(GameEntity& entity) override { return entity.hasPosition() && !entity.hasBall(); }
    void Execute(std::vector<GameEntity*>& entities) override {
        // Copies the list, because the reference belongs to the base class and the tests look at
        // it after the run.
        runs.push_back(entities);
        for (GameEntity* entity : entities) {
            EXPECT_TRUE(entity->IsOwner(this));
        }
        // Calling an empty std::function would throw std::bad_function_call.
        if (during) {
            during(entities);
        }
    }
};

TEST_F(GroupAndCollectorTest, ReactiveSystemFiltersAndRunsOnlyWhenSomethingPasses) {
    PositionRecorder system(game);
    ExecutePhase(system);
    GameEntity* ball = game.CreateEntity();
    ball->AddBall(0);
    ball->AddPosition({});
    ExecutePhase(system);
    EXPECT_TRUE(system.runs.empty());  // the only change was filtered out

    GameEntity* pop = game.CreateEntity();
    pop->AddPosition({});
    // Three changes follow, but the run sees one entity: ball is filtered out because it has a
    // Ball, and pop is listed once despite its add and replace.
    ball->ReplacePosition({});
    pop->ReplacePosition({1, 1, 1});
    ExecutePhase(system);
    ASSERT_EQ(system.runs.size(), 1u);
    EXPECT_EQ(system.runs[0], std::vector<GameEntity*>{pop});
    EXPECT_FALSE(pop->IsOwner(&system));
    ExecutePhase(system);
    EXPECT_EQ(system.runs.size(), 1u);
}

TEST_F(GroupAndCollectorTest, ChangesDuringExecuteAreCollectedForTheNextRun) {
    PositionRecorder system(game);
    GameEntity* other = game.CreateEntity();
    GameEntity* entity = game.CreateEntity();
    entity->AddPosition({});
    // Both changes happen while the first run is under way. They must not join its list; the
    // second run gets them in the order they were collected, entity before other, although other
    // was created first.
    system.during = [other](std::vector<GameEntity*>& entities) {
        entities.front()->ReplacePosition({5, 0, 0});
        if (!other->hasPosition()) {
            other->AddPosition({});
        }
    };
    ExecutePhase(system);
    system.during = nullptr;
    ExecutePhase(system);
    ASSERT_EQ(system.runs.size(), 2u);
    EXPECT_EQ(system.runs[1], (std::vector<GameEntity*>{entity, other}));
}

TEST_F(GroupAndCollectorTest, ExceptionInExecuteLeavesTheSystemClean) {
    PositionRecorder system(game);
    GameEntity* entity = game.CreateEntity();
    entity->AddPosition({});
    // Thrown after Execute has recorded its list, so the failed run still counts as one entry in
    // runs.
    system.during = [](std::vector<GameEntity*>&) { throw std::runtime_error("listener failed"); };
    EXPECT_THROW(ExecutePhase(system), std::runtime_error);
    EXPECT_FALSE(entity->IsOwner(&system));
    // The one retain left is the context's own.
    EXPECT_EQ(entity->retainCount(), 1);

    system.during = nullptr;
    ExecutePhase(system);  // what failed is not run again
    EXPECT_EQ(system.runs.size(), 1u);
    entity->ReplacePosition({});
    ExecutePhase(system);
    EXPECT_EQ(system.runs.size(), 2u);
}

}  // namespace
