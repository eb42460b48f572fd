/*
 * Checks the accessors that contexts, entities and matchers offer for particular components. It
 * covers components that may exist once per context, flags without data, listener lists, matchers
 * and the interfaces shared between contexts. Each test starts with a fresh Contexts, so counts
 * begin at zero and component pools are empty. Unique components are set through the context,
 * which makes or destroys the entity that carries them, while the others are set on an entity the
 * test creates.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ecs/framework/EcsException.h"
#include "generated/Contexts.h"

namespace {

class GeneratedAccessorTest : public ::testing::Test {
  protected:
    Contexts contexts;
};

// Copies the text out, because the exception ends with the handler. Without an exception it
// returns a marker that differs from the expected messages, and an exception of another type
// passes through to the test.
std::string ErrorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const ecs::EcsException& error) {
        return error.what();
    }
    return "(no error)";
}

TEST_F(GeneratedAccessorTest, SecondSetOfAUniqueComponentFailsWithTheThreePartText) {
    // A case runs its set function twice: the first call must succeed and the second must fail
    // with the expected text.
    struct Case {
        const char* name;
        std::function<void(Contexts&)> set;
        std::string expected;
    };
    // The texts differ in more than the name: Currency is reported with its class
    // CurrencyComponent, while EarningEntity has a class without the suffix. The word Entity is
    // appended even there, giving earningEntityEntity.
    const Case cases[] = {
        {"Currency", [](Contexts& c) { c.data().SetCurrency(2); },
         "Could not set Currency!\nData already has an entity with CurrencyComponent!\n"
         "You should check if the context already has a currencyEntity before setting it or use "
         "context.ReplaceCurrency()."},
        {"EarningEntity", [](Contexts& c) { c.data().SetEarningEntity(2); },
         "Could not set EarningEntity!\nData already has an entity with EarningEntity!\n"
         "You should check if the context already has a earningEntityEntity before setting it or use "
         "context.ReplaceEarningEntity()."},
        {"CameraOffset", [](Contexts& c) { c.game().SetCameraOffset(2.0f, {}); },
         "Could not set CameraOffset!\nGame already has an entity with CameraOffset!\n"
         "You should check if the context already has a cameraOffsetEntity before setting it or use "
         "context.ReplaceCameraOffset()."},
        {"Input", [](Contexts& c) { c.input().SetInput({}, {}, true, false); },
         "Could not set Input!\nInput already has an entity with InputComponent!\n"
         "You should check if the context already has a inputEntity before setting it or use "
         "context.ReplaceInput()."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        test.set(contexts);
        // Adds up the three contexts that the cases write to, so one check serves them all. A
        // failed set must not leave a newly created entity behind.
        const int entities = contexts.data().count() + contexts.game().count() + contexts.input().count();
        EXPECT_EQ(ErrorText([&] { test.set(contexts); }), test.expected);
        EXPECT_EQ(contexts.data().count() + contexts.game().count() + contexts.input().count(), entities);
    }
}

TEST_F(GeneratedAccessorTest, FailedSecondSetKeepsTheFirstValue) {
    DataContext& data = contexts.data();
    DataEntity* first = data.SetCurrency(5);
    EXPECT_THROW(data.SetCurrency(9), ecs::EcsException);
    // The refusal has to come before anything is written: same entity, still 5 and not 9, and no
    // second entity.
    EXPECT_EQ(data.currencyEntity(), first);
    EXPECT_EQ(data.currency().Count, 5);
    EXPECT_EQ(data.count(), 1);
}

TEST_F(GeneratedAccessorTest, ReplaceCreatesWhenAbsentAndRemoveDestroysTheEntity) {
    DataContext& data = contexts.data();
    data.ReplaceCurrency(7);
    ASSERT_TRUE(data.hasCurrency());
    EXPECT_EQ(data.currency().Count, 7);
    DataEntity* entity = data.currencyEntity();
    entity->AddGameMode(1);  // another component, to show the whole entity goes

    data.ReplaceCurrency(8);
    // Replacing a present component keeps its entity, so other components on it, such as the game
    // mode, are not lost.
    EXPECT_EQ(data.currencyEntity(), entity);
    EXPECT_EQ(data.currency().Count, 8);

    // Destroys the entity and not just the component, so the kept entity pointer must not be used
    // as a live entity after this.
    data.RemoveCurrency();
    EXPECT_FALSE(data.hasCurrency());
    EXPECT_FALSE(data.hasGameMode());
    EXPECT_EQ(data.count(), 0);
}

TEST_F(GeneratedAccessorTest, UniqueFlagIsOneEntityThatComesAndGoes) {
    DataContext& data = contexts.data();
    data.isFirstInput(true);
    // Setting a flag that is already set must not create a second entity.
    data.isFirstInput(true);
    EXPECT_EQ(data.count(), 1);
    ASSERT_NE(data.firstInputEntity(), nullptr);
    EXPECT_TRUE(data.firstInputEntity()->isFirstInput());

    data.isFirstInput(false);
    EXPECT_FALSE(data.isFirstInput());
    EXPECT_EQ(data.count(), 0);
    // Clearing an absent flag does nothing, unlike removing an absent ordinary component from an
    // entity, which is an error.
    data.isFirstInput(false);
    EXPECT_EQ(data.count(), 0);
}

TEST_F(GeneratedAccessorTest, FlagUsesTheSharedInstanceWhileThePoolIsEmptyThenThePool) {
    GameContext& game = contexts.game();
    const int index = GameComponentsLookup::Destroyed;
    // The test depends on this starting state, since a pooled object would be used in place of the
    // shared one.
    ASSERT_TRUE(game.componentPool(index).empty());
    GameEntity* a = game.CreateEntity();
    GameEntity* b = game.CreateEntity();
    a->isDestroyed(true);
    b->isDestroyed(true);
    // A flag holds no data, so both entities can carry the very same object.
    EXPECT_EQ(a->GetComponent(index), &GameEntity::destroyedComponent);
    EXPECT_EQ(b->GetComponent(index), &GameEntity::destroyedComponent);

    a->isDestroyed(false);
    EXPECT_FALSE(a->isDestroyed());
    // Clearing the flag puts an object into the pool even though b still carries the shared
    // instance.
    EXPECT_EQ(game.componentPool(index).size(), 1u);
    a->isDestroyed(true);  // takes it back from the pool
    EXPECT_TRUE(game.componentPool(index).empty());
}

struct CountingPositionListener : IPositionListener {
    void OnPosition(GameEntity&, const glm::vec3&) override { ++calls; }
    int calls = 0;
};

TEST_F(GeneratedAccessorTest, ListenerAddedTwiceRemovedOnceStaysRegisteredOnce) {
    GameEntity* entity = contexts.game().CreateEntity();
    CountingPositionListener listener;
    entity->AddPositionListener(&listener);
    entity->AddPositionListener(&listener);
    // The list does not filter duplicates, so a listener registered twice has two entries and
    // needs two removals.
    ASSERT_EQ(entity->positionListener().value.size(), 2u);

    entity->RemovePositionListener(&listener);
    ASSERT_TRUE(entity->hasPositionListener());
    EXPECT_EQ(entity->positionListener().value, std::vector<IPositionListener*>{&listener});

    // With the last entry gone, the default is to remove the whole component, not to leave an
    // empty list.
    entity->RemovePositionListener(&listener);
    EXPECT_FALSE(entity->hasPositionListener());
}

TEST_F(GeneratedAccessorTest, RemovingTheLastListenerCanKeepAnEmptyList) {
    GameEntity* entity = contexts.game().CreateEntity();
    CountingPositionListener first;
    CountingPositionListener second;
    entity->AddPositionListener(&first);
    entity->AddPositionListener(&second);
    // The false asks to keep the component once the list is empty. It makes no difference here,
    // where one listener remains, but it does in the next removal.
    entity->RemovePositionListener(&first, false);
    EXPECT_EQ(entity->positionListener().value, std::vector<IPositionListener*>{&second});
    entity->RemovePositionListener(&second, false);
    ASSERT_TRUE(entity->hasPositionListener());
    EXPECT_TRUE(entity->positionListener().value.empty());
}

TEST_F(GeneratedAccessorTest, MatchersAreKeptAndPrintComponentNames) {
    // Compares addresses: repeated calls must return one kept matcher, while Game and UI each have
    // their own for the shared Color.
    EXPECT_EQ(&GameMatcher::Position(), &GameMatcher::Position());
    EXPECT_EQ(&UIMatcher::Color(), &UIMatcher::Color());
    EXPECT_NE(&GameMatcher::Color(), &UIMatcher::Color());
    EXPECT_EQ(GameMatcher::Position().allOfIndices(), std::vector<int>{52});
    EXPECT_EQ(UIMatcher::Color().allOfIndices(), std::vector<int>{0});
    EXPECT_NE(GameMatcher::Position().ToString().find("Position"), std::string::npos);
    // The same matcher answers the same group every time.
    EXPECT_EQ(&contexts.game().GetGroup(GameMatcher::Position()),
              &contexts.game().GetGroup(GameMatcher::AllOf({GameComponentsLookup::Position})));
}

TEST_F(GeneratedAccessorTest, SharedComponentInterfacesReachEachContextsOwnIndex) {
    GameEntity* game_entity = contexts.game().CreateEntity();
    UIEntity* ui_entity = contexts.uI().CreateEntity();
    // The loop sees only the interface, so each entity type must itself choose its index: 18 for
    // the game entity and 0 for the UI entity.
    IColorEntity* colored[] = {game_entity, ui_entity};
    for (IColorEntity* entity : colored) {
        entity->AddColor({0.5f, 0.25f, 1.0f, 1.0f});
    }
    EXPECT_TRUE(game_entity->HasComponent(18));
    EXPECT_TRUE(ui_entity->HasComponent(0));
    EXPECT_FLOAT_EQ(ui_entity->color().Value.g, 0.25f);

    IDestroyedEntity* haptic = contexts.haptic().CreateEntity();
    haptic->isDestroyed(true);
    EXPECT_TRUE(contexts.haptic().GetGroup(HapticMatcher::Destroyed()).count() == 1);
}

TEST_F(GeneratedAccessorTest, LoadLevelFlagUsesItsPrefix) {
    LevelEntity* entity = contexts.level().CreateEntity();
    entity->shouldLoadLevel(true);
    EXPECT_TRUE(entity->shouldLoadLevel());
    // The level entity type has its own shared flag instance, used here because the pool of a
    // fresh context is empty.
    EXPECT_EQ(entity->GetComponent(LevelComponentsLookup::LoadLevel), &LevelEntity::loadLevelComponent);
}

}  // namespace
