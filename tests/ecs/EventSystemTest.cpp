/*
 * Tests the systems that tell listeners about component changes and the cleanup systems that
 * destroy flagged entities. A system gathers changes as they happen and calls the listeners only
 * when it is executed, so each test builds the system first, then changes entities, then runs a
 * phase and reads a log. The logs are plain listeners registered by address, which must stay alive
 * while registered. The last test fixes the order of systems within the features, on which the
 * sequence of a frame depends.
 */
#include <gtest/gtest.h>

#include <typeindex>
#include <vector>

#include "ecs/framework/Feature.h"
#include "generated/AnalyticsCleanupSystems.h"
#include "generated/Contexts.h"
#include "generated/DataEventSystems.h"
#include "generated/GameCleanupSystems.h"
#include "generated/GameEventSystems.h"
#include "generated/HapticCleanupSystems.h"
#include "generated/LevelEventSystems.h"
#include "generated/UIEventSystems.h"

namespace {

// Reactive systems hide the phase behind their typed Execute; pipelines call it through the interface.
void ExecutePhase(ecs::IExecuteSystem& system) {
    system.Execute();
}

struct PositionLog : IPositionListener {
    void OnPosition(GameEntity& entity, const glm::vec3& value) override {
        entities.push_back(&entity);
        values.push_back(value);
        // Records the call before unregistering, so the log holds this call even when the listener
        // leaves during it.
        if (removeSelf) {
            entity.RemovePositionListener(this);
        }
    }
    std::vector<GameEntity*> entities;
    std::vector<glm::vec3> values;
    bool removeSelf = false;
};

class EventSystemTest : public ::testing::Test {
  protected:
    Contexts contexts;
    GameContext& game = contexts.game();
};

TEST_F(EventSystemTest, SeveralReplacesInOneFrameAreAnnouncedOnceWithTheLastValue) {
    // Built before the entity changes so that it is there to collect them.
    PositionEventSystem system(contexts);
    PositionLog log;
    GameEntity* entity = game.CreateEntity();
    entity->AddPositionListener(&log);
    entity->AddPosition({1, 0, 0});
    entity->ReplacePosition({2, 0, 0});
    entity->ReplacePosition({3, 0, 0});
    ExecutePhase(system);
    // One add and two replaces give a single call for the entity, and the value is the one present
    // at execution, 3, not 1 or 2.
    ASSERT_EQ(log.values.size(), 1u);
    EXPECT_EQ(log.values[0], glm::vec3(3, 0, 0));
    EXPECT_EQ(log.entities[0], entity);

    entity->ReplacePosition({3, 0, 0});  // equal value: still announced
    ExecutePhase(system);
    EXPECT_EQ(log.values.size(), 2u);
    // No change since the last pass, so a pass must use up what it has collected and not announce
    // it again.
    ExecutePhase(system);
    EXPECT_EQ(log.values.size(), 2u);
}

TEST_F(EventSystemTest, ChangeWithoutAListenerIsNeverAnnounced) {
    PositionEventSystem system(contexts);
    PositionLog log;
    GameEntity* entity = game.CreateEntity();
    entity->AddPosition({1, 0, 0});
    ExecutePhase(system);
    entity->AddPositionListener(&log);
    // The listener came after the change and a pass had already run, so it is not told the value
    // the entity already has.
    ExecutePhase(system);
    EXPECT_TRUE(log.values.empty());
}

TEST_F(EventSystemTest, ListenerRemovingItselfDoesNotStopTheOthersOfThePass) {
    PositionEventSystem system(contexts);
    PositionLog leaving;
    leaving.removeSelf = true;
    PositionLog staying;
    GameEntity* entity = game.CreateEntity();
    entity->AddPositionListener(&leaving);
    entity->AddPositionListener(&staying);
    entity->AddPosition({});
    // The first listener takes itself off the list in the middle of the pass. Walking the live
    // list could then skip the second one or use an invalid iterator.
    ExecutePhase(system);
    EXPECT_EQ(leaving.values.size(), 1u);
    EXPECT_EQ(staying.values.size(), 1u);

    entity->ReplacePosition({});
    // The removal does hold for later passes: only the staying listener gets a second call.
    ExecutePhase(system);
    EXPECT_EQ(leaving.values.size(), 1u);
    EXPECT_EQ(staying.values.size(), 2u);
}

struct StageLog : IAnyLevelStageListener {
    void OnAnyLevelStage(LevelEntity& entity, Stage stage) override { calls.push_back({&entity, stage}); }
    std::vector<std::pair<LevelEntity*, Stage>> calls;
};

TEST_F(EventSystemTest, AnyListenersOnEveryEntityHearTheChangedEntity) {
    LevelEventSystems systems(contexts);
    StageLog first;
    StageLog second;
    contexts.level().CreateEntity()->AddAnyLevelStageListener(&first);
    contexts.level().CreateEntity()->AddAnyLevelStageListener(&second);
    // The stage lives on a third entity, apart from the two that carry listeners, and both logs
    // must name this one as the changed entity.
    LevelEntity* stage_entity = contexts.level().SetLevelStage(Stage::MainMenu);
    // Set and replace fall into the same pass, so each listener hears GameStage once and never
    // MainMenu.
    contexts.level().ReplaceLevelStage(Stage::GameStage);
    systems.Execute();
    using Call = std::pair<LevelEntity*, Stage>;
    EXPECT_EQ(first.calls, (std::vector<Call>{{stage_entity, Stage::GameStage}}));
    EXPECT_EQ(second.calls, (std::vector<Call>{{stage_entity, Stage::GameStage}}));
}

struct DestroyedLog : IGameDestroyedListener {
    void OnDestroyed(GameEntity& entity) override {
        // Checked during the callback, because afterwards the entity is gone: listeners may still
        // read its components. These checks run only if the callback does, so tests must look at
        // calls as well.
        EXPECT_TRUE(entity.isEnabled());
        EXPECT_TRUE(entity.hasPosition());
        ++calls;
    }
    int calls = 0;
};

// The event and cleanup features in frame order, as the per-frame pipeline ends.
struct FrameEnd {
    explicit FrameEnd(Contexts& contexts) {
        events.Add<GameEventSystems>(contexts);
        events.Add<GameCleanupSystems>(contexts);
    }
    void Run() {
        // Every Execute comes before any Cleanup, so listeners are told of a flagged entity before
        // it is destroyed.
        events.Execute();
        events.Cleanup();
    }
    ecs::Feature events;
};

TEST_F(EventSystemTest, FlaggedEntityIsAnnouncedThenDestroyedInTheSameFrame) {
    FrameEnd frame(contexts);
    DestroyedLog log;
    GameEntity* entity = game.CreateEntity();
    entity->AddPosition({});
    entity->AddGameDestroyedListener(&log);
    auto& positioned = game.GetGroup(GameMatcher::Position());
    // Uses up the changes made while setting up, so that the next frame deals with the flag alone.
    frame.Run();

    entity->isDestroyed(true);
    frame.Run();
    EXPECT_EQ(log.calls, 1);
    // Destruction also takes the entity out of the groups, including the one that holds flagged
    // entities.
    EXPECT_EQ(game.count(), 0);
    EXPECT_EQ(positioned.count(), 0);
    EXPECT_EQ(game.GetGroup(GameMatcher::Destroyed()).count(), 0);
    frame.Run();
    EXPECT_EQ(log.calls, 1);
}

TEST_F(EventSystemTest, FlagSetAndClearedBeforeTheEventSystemsDoesNothing) {
    FrameEnd frame(contexts);
    DestroyedLog log;
    GameEntity* entity = game.CreateEntity();
    entity->AddPosition({});
    entity->AddGameDestroyedListener(&log);
    entity->isDestroyed(true);
    entity->isDestroyed(false);
    // The flag did change, but the entity no longer carries it when the systems run, so it is
    // neither announced nor destroyed.
    frame.Run();
    EXPECT_EQ(log.calls, 0);
    EXPECT_TRUE(entity->isEnabled());
    EXPECT_EQ(game.count(), 1);
}

struct UnlockLog : IMergeSlotLockedRemovedListener {
    void OnMergeSlotLockedRemoved(GameEntity&) override { ++calls; }
    int calls = 0;
};

TEST_F(EventSystemTest, RemovedEventFiresOnRemovalOnly) {
    MergeSlotLockedRemovedEventSystem system(contexts);
    UnlockLog log;
    GameEntity* slot = game.CreateEntity();
    slot->AddMergeSlotLockedRemovedListener(&log);
    slot->isMergeSlotLocked(true);
    ExecutePhase(system);
    // Setting the flag is not an event for this system; only the later change to false raises the
    // count to 1, and setting it again leaves it there.
    EXPECT_EQ(log.calls, 0);
    slot->isMergeSlotLocked(false);
    ExecutePhase(system);
    EXPECT_EQ(log.calls, 1);
    slot->isMergeSlotLocked(true);
    ExecutePhase(system);
    EXPECT_EQ(log.calls, 1);
}

// Expands the type list in the order written, so the result can be compared with a feature
// position by position. std::type_index is used because std::type_info cannot be copied into a
// vector.
template <class... TSystems>
std::vector<std::type_index> TypesOf() {
    return {std::type_index(typeid(TSystems))...};
}

std::vector<std::type_index> MemberTypes(const ecs::Feature& feature) {
    std::vector<std::type_index> types;
    for (const auto& system : feature.systems()) {
        // The system is dereferenced so that typeid gives the class of the actual object; applied
        // to the pointer, it would give the same type for all of them.
        types.emplace_back(typeid(*system));
    }
    return types;
}

TEST_F(EventSystemTest, FeaturesHoldTheirSystemsInFrameOrder) {
    // The outer parentheses around the expected list are needed, as the macro would otherwise
    // split its arguments at the commas between the template arguments. Moving a system within a
    // feature fails here even if its set of systems is unchanged.
    EXPECT_EQ(MemberTypes(GameEventSystems(contexts)),
              (TypesOf<CameraFovEventSystem, CameraOffsetEventSystem, CameraOrthoSizeEventSystem,
                       GameColorEventSystem, GameDestroyedEventSystem, FingerEventSystem,
                       AnyGreenMergeSlotIndexEventSystem, MergeSlotLockedRemovedEventSystem,
                       ObstacleHitEventSystem, PopCountIndexEventSystem, PopMultiplierEventSystem,
                       PositionEventSystem, RotationEventSystem, ScaleEventSystem, SelectedCameraEventSystem,
                       GameSpriteEventSystem, ToastTextEventSystem, WallEventSystem>()));
    EXPECT_EQ(MemberTypes(DataEventSystems(contexts)),
              (TypesOf<AnyCollectedBallCountEventSystem, AnyCurrencyEventSystem, AnyEarningEntityEventSystem,
                       AnyLevelNumberEventSystem>()));
    EXPECT_EQ(MemberTypes(UIEventSystems(contexts)), (TypesOf<UIColorEventSystem, UISpriteEventSystem>()));
    EXPECT_EQ(MemberTypes(AnalyticsCleanupSystems(contexts)), TypesOf<DestroyDestroyedAnalyticsSystem>());
    EXPECT_EQ(MemberTypes(HapticCleanupSystems(contexts)), TypesOf<DestroyDestroyedHapticSystem>());
}

}  // namespace
