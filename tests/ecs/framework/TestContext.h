/*
 * Gives the framework just enough to run on: an entity with a score, a listener interface, a
 * context that knows three components and a system that carries scores to listeners. A test sets a
 * score with ReplaceScore and registers listeners with AddScoreListener. The system is tied to the
 * score component's Added event and hands the stored values on through Announce.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <typeinfo>

#include "ecs/framework/Context.h"
#include "ecs/framework/EventSystem.h"
#include "ecs/framework/ListenerRegistration.h"

// A small hand-made context, so that the framework is tested without the game's catalogue.
namespace framework_test {

class TestEntity;

class IScoreListener {
  public:
    virtual ~IScoreListener() = default;
    virtual void OnScore(TestEntity& entity, const std::string& label, int value) = 0;
};

struct ScoreComponent final : ecs::IComponent {
    std::string label;
    int value = 0;
};
struct ScoreListenerComponent final : ecs::ListenerComponent<IScoreListener> {};
struct OtherComponent final : ecs::IComponent {
    int value = 0;
};

// The numbers are positions in kNames, kTypes and kClasses, so the three lists must keep this
// order. Were two entries swapped in one list, the context would be told the wrong thing about a
// component. Total sizes the lists and must grow with them.
struct Index {
    static constexpr int Score = 0;
    static constexpr int ScoreListener = 1;
    static constexpr int Other = 2;
    static constexpr int Total = 3;
};

inline constexpr std::array<std::string_view, Index::Total> kNames{"Score", "ScoreListener", "Other"};
inline const std::array<const std::type_info*, Index::Total> kTypes{
    &typeid(ScoreComponent), &typeid(ScoreListenerComponent), &typeid(OtherComponent)};
inline constexpr std::array<ecs::ComponentClass, Index::Total> kClasses{
    ecs::ComponentClass::Of<ScoreComponent>(), ecs::ComponentClass::Of<ScoreListenerComponent>(),
    ecs::ComponentClass::Of<OtherComponent>()};

class TestEntity final : public ecs::Entity {
  public:
    using ecs::Entity::Entity;

    void ReplaceScore(const std::string& label, int value) {
        ReplaceWith<ScoreComponent>(Index::Score, [&](ScoreComponent& score) {
            score.label = label;
            score.value = value;
        });
    }
    // The cast is unchecked and its result is dereferenced at once, so the entity must hold a
    // score before this is called.
    [[nodiscard]] const ScoreComponent& score() const {
        return *static_cast<const ScoreComponent*>(GetComponent(Index::Score));
    }
    void AddScoreListener(IScoreListener* listener) {
        ecs::AddListener<ScoreListenerComponent>(*this, Index::ScoreListener, listener);
    }
    void RemoveScoreListener(IScoreListener* listener) {
        ecs::RemoveListener<ScoreListenerComponent>(*this, Index::ScoreListener, listener, true);
    }
};

class TestContext final : public ecs::Context<TestEntity> {
  public:
    TestContext() : Context(ecs::ContextInfo{"Test", kNames, kTypes, kClasses}, Index::Total, 0) {}
};

// The matcher is built on the first call and lives until the program ends, so references to it
// stay valid.
inline const ecs::Matcher& ScoreMatcher() {
    static const ecs::Matcher matcher = ecs::Matcher::AllOf({Index::Score});
    return matcher;
}
inline const ecs::Matcher& ScoreListenerMatcher() {
    static const ecs::Matcher matcher = ecs::Matcher::AllOf({Index::ScoreListener});
    return matcher;
}

class ScoreEventSystem final : public ecs::EventSystem<ScoreEventSystem, TestEntity, ScoreListenerComponent,
                                                       ScoreComponent, ecs::EventKind::Added> {
  public:
    explicit ScoreEventSystem(TestContext& context)
        : EventSystem(context, ScoreMatcher(), ScoreListenerMatcher()) {}
    // The label is a reference into the component, so a listener that wants to keep it must take a
    // copy.
    static void Announce(IScoreListener& listener, TestEntity& entity, const ScoreComponent& values) {
        listener.OnScore(entity, values.label, values.value);
    }
};

}  // namespace framework_test
