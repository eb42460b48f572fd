#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestContext.h"

namespace framework_test {
namespace {

// Records what it hears and may act on the world while it is called.
struct Recorder final : IScoreListener {
    void OnScore(TestEntity& entity, const std::string& label, int value) override {
        heard.push_back(label + std::to_string(value));
        if (during) {
            during(entity);
        }
        // What the listener was handed must not have changed under it.
        heardAfter.push_back(label + std::to_string(value));
    }
    std::vector<std::string> heard;
    std::vector<std::string> heardAfter;
    std::function<void(TestEntity&)> during;
};

class FrameworkEventSystemTest : public ::testing::Test {
  protected:
    TestContext context;
    ScoreEventSystem events{context};
};

TEST_F(FrameworkEventSystemTest, ListenersHearTheValuesOfTheRunEvenWhenOneReplacesThem) {
    TestEntity* entity = context.CreateEntity();
    Recorder replacing;
    Recorder after;
    replacing.during = [](TestEntity& changed) {
        changed.ReplaceScore("a-much-longer-label-than-fits-inline", 9);
    };
    entity->AddScoreListener(&replacing);
    entity->AddScoreListener(&after);
    entity->ReplaceScore("x", 1);

    events.Execute();
    EXPECT_EQ(replacing.heard, std::vector<std::string>{"x1"});
    EXPECT_EQ(replacing.heardAfter, std::vector<std::string>{"x1"});
    EXPECT_EQ(after.heard, std::vector<std::string>{"x1"});
    // The listener's own change is told at the next run.
    events.Execute();
    EXPECT_EQ(after.heard.back(), "a-much-longer-label-than-fits-inline9");
}

TEST_F(FrameworkEventSystemTest, EntityThatLosesItsComponentOrListenersDuringTheRunIsSkipped) {
    struct Case {
        const char* name;
        std::function<void(TestEntity&)> spoil;
    };
    const Case cases[] = {
        {"component removed", [](TestEntity& other) { other.RemoveComponent(Index::Score); }},
        {"listeners removed", [](TestEntity& other) { other.RemoveComponent(Index::ScoreListener); }},
        {"entity destroyed", [](TestEntity& other) { other.Destroy(); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TestEntity* first = context.CreateEntity();
        TestEntity* second = context.CreateEntity();
        Recorder spoiling;
        Recorder victim;
        spoiling.during = [&](TestEntity&) { test.spoil(*second); };
        first->AddScoreListener(&spoiling);
        second->AddScoreListener(&victim);
        first->ReplaceScore("a", 1);
        second->ReplaceScore("b", 2);

        events.Execute();
        EXPECT_EQ(spoiling.heard, std::vector<std::string>{"a1"});
        EXPECT_TRUE(victim.heard.empty());
        context.Reset();
        events.Execute();
    }
    // Every entity went back to the context once the run let it go.
    EXPECT_EQ(context.retainedEntitiesCount(), 0);
}

TEST_F(FrameworkEventSystemTest, ListenerRemovedDuringThePassIsStillCalledInIt) {
    TestEntity* entity = context.CreateEntity();
    Recorder first;
    Recorder second;
    first.during = [&second](TestEntity& changed) { changed.RemoveScoreListener(&second); };
    entity->AddScoreListener(&first);
    entity->AddScoreListener(&second);
    entity->ReplaceScore("a", 1);
    events.Execute();
    EXPECT_EQ(second.heard, std::vector<std::string>{"a1"});
    entity->ReplaceScore("a", 2);
    events.Execute();
    EXPECT_EQ(second.heard.size(), 1u);
    EXPECT_EQ(first.heard.size(), 2u);
}

}  // namespace
}  // namespace framework_test
