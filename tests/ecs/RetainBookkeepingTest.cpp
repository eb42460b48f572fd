/*
 * Checks who counts as holding an entity and that each holder lets go again, even when a filter
 * throws or a system empties its own list. Entities get a Position so that collectors and reactive
 * systems pick them up, then retain counts and owner queries show who still has them. A count of 1
 * means that just the context is left. The last test follows component presence through changes
 * and through reuse of the entity object.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "ecs/framework/EcsException.h"
#include "ecs/framework/ReactiveSystem.h"
#include "generated/Contexts.h"

namespace {

void ExecutePhase(ecs::IExecuteSystem& system) {
    system.Execute();
}

// A reactive system whose Filter and Execute can be made to misbehave.
class Misbehaving final : public ecs::ReactiveSystem<GameEntity> {
  public:
    explicit Misbehaving(GameContext& context)
        : ReactiveSystem(context.CreateCollector(GameMatcher::Position())) {}

    // Null makes Filter accept every entity, since no entity's address compares equal to it.
    GameEntity* throwInFilterAt = nullptr;
    bool clearListInExecute = false;
    int executed = 0;

  protected:
    bool Filter(GameEntity& entity) override {
        if (&entity == throwInFilterAt) {
            throw std::runtime_error("filter failed");
        }
        return true;
    }
    void Execute(std::vector<GameEntity*>& entities) override {
        ++executed;
        if (clearListInExecute) {
            // The list comes from the base class, which therefore cannot rely on it afterwards to
            // know what to release.
            entities.clear();
        }
    }
};

class RetainBookkeepingTest : public ::testing::Test {
  protected:
    // The Position is what makes a collector gather the entity, so the collector has to exist
    // before this is called.
    GameEntity* Moved() {
        GameEntity* entity = game.CreateEntity();
        entity->AddPosition({});
        return entity;
    }

    Contexts contexts;
    GameContext& game = contexts.game();
};

// Collectors and reactive systems keep their own record of what they hold; the
// public owner operations still see them as owners.
TEST_F(RetainBookkeepingTest, FrameworkHoldersCountAsOwnersForThePublicOperations) {
    auto collector = game.CreateCollector(GameMatcher::Position());
    GameEntity* entity = Moved();
    EXPECT_EQ(entity->retainCount(), 2);  // the context and the collector
    EXPECT_TRUE(entity->IsOwner(&game));
    // Retaining twice for the same owner is an error, whether that owner is a collector or the
    // context.
    EXPECT_THROW(entity->Retain(collector.get()), ecs::EcsException);
    EXPECT_THROW(entity->Retain(&game), ecs::EcsException);
    // Only the collector itself may let go of what it collected.
    EXPECT_THROW(entity->Release(collector.get()), ecs::EcsException);
    // The three refused calls must leave the count as it was.
    EXPECT_EQ(entity->retainCount(), 2);

    // A second entity shows that the clear below releases more than one, and it stays alive, so
    // the later CreateEntity can only reuse the first.
    GameEntity* other = Moved();
    EXPECT_TRUE(other->IsOwner(collector.get()));
    collector->ClearCollectedEntities();
    EXPECT_FALSE(entity->IsOwner(collector.get()));
    EXPECT_EQ(entity->retainCount(), 1);
    entity->Destroy();
    EXPECT_FALSE(entity->IsOwner(&game));
    EXPECT_EQ(game.CreateEntity(), entity);  // nobody holds it any more
}

TEST_F(RetainBookkeepingTest, ReactiveSystemReleasesWhatItTookWhateverHappens) {
    struct Case {
        const char* name;
        bool throw_in_filter;  // at the second of three entities
        bool clear_list;
    };
    const Case cases[] = {
        {"filter throws", true, false},
        {"execute empties its list", false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Contexts fresh;
        GameContext& context = fresh.game();
        Misbehaving system(context);
        // A separate record of the entities, because the system's own list may be emptied during
        // the run.
        std::vector<GameEntity*> entities;
        for (int i = 0; i < 3; ++i) {
            GameEntity* entity = context.CreateEntity();
            entity->AddPosition({});
            entities.push_back(entity);
        }
        // Throwing at the second of three leaves one entity already accepted, one being judged and
        // one not yet reached. All three must be released.
        system.throwInFilterAt = test.throw_in_filter ? entities[1] : nullptr;
        system.clearListInExecute = test.clear_list;
        if (test.throw_in_filter) {
            EXPECT_THROW(ExecutePhase(system), std::runtime_error);
        } else {
            ExecutePhase(system);
        }
        for (GameEntity* entity : entities) {
            EXPECT_EQ(entity->retainCount(), 1);
            EXPECT_FALSE(entity->IsOwner(&system));
        }
        // The next run starts clean and sees only new changes.
        system.throwInFilterAt = nullptr;
        // Execute has run 0 times in the row where the filter throws and once in the other, so the
        // checks below compare against this value and not a fixed number.
        const int executed = system.executed;
        // The changes of the failed or emptied run are used up, so there is nothing to execute on.
        ExecutePhase(system);
        EXPECT_EQ(system.executed, executed);
        // The throwing filter never reached this entity. Its earlier change is lost, and this new
        // one is what triggers the run.
        entities[2]->ReplacePosition({1, 0, 0});
        ExecutePhase(system);
        EXPECT_EQ(system.executed, executed + 1);
    }
}

// Presence is kept in a bit set of two words; indices on both sides of the boundary.
TEST_F(RetainBookkeepingTest, PresenceFollowsAddReplaceRemoveAndReuse) {
    using Lookup = GameComponentsLookup;
    GameEntity* entity = game.CreateEntity();
    entity->AddAnyGreenMergeSlotIndexListener({});
    entity->AddToastTextListener({});
    // A null value still makes the component present, as the expected list below shows.
    entity->AddView(nullptr);
    entity->AddWallListener({});
    // Reads through the captured pointer. It scans by rising index, so expected lists are in index
    // order and not in the order of the adds.
    const auto present = [entity] {
        std::vector<int> indices;
        for (int index = 0; index < Lookup::TotalComponents; ++index) {
            if (entity->HasComponent(index)) {
                indices.push_back(index);
            }
        }
        return indices;
    };
    EXPECT_EQ(present(),
              (std::vector<int>{0, Lookup::ToastTextListener, Lookup::View, Lookup::WallListener}));
    // Replacing a present component must keep its bit, and the removal two lines on must then
    // clear it.
    entity->ReplaceView(nullptr);
    entity->RemoveAnyGreenMergeSlotIndexListener();
    entity->RemoveView();
    EXPECT_EQ(present(), (std::vector<int>{Lookup::ToastTextListener, Lookup::WallListener}));
    // Two components are still present here, so the object can start empty only if their bits are
    // cleared before it is reused.
    entity->Destroy();
    GameEntity* reused = game.CreateEntity();
    // Has to hold before going on, because present looks at entity and would otherwise say nothing
    // about the new one.
    ASSERT_EQ(reused, entity);
    EXPECT_TRUE(present().empty());
}

}  // namespace
