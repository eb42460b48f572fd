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

// The pass filters an entity only when it reaches it; what listeners do and see
// must still be what filtering every entity first would give.
TEST_F(FrameworkEventSystemTest, AListenerCannotAddAnEntityToThePassItRuns) {
    TestEntity* first = context.CreateEntity();
    TestEntity* second = context.CreateEntity();
    Recorder adding;
    Recorder added;
    adding.during = [&](TestEntity&) { second->AddScoreListener(&added); };
    first->AddScoreListener(&adding);
    first->ReplaceScore("a", 1);
    second->ReplaceScore("b", 2);  // collected while nobody listens to it

    events.Execute();
    EXPECT_EQ(adding.heard, std::vector<std::string>{"a1"});
    EXPECT_TRUE(added.heard.empty());
    events.Execute();
    EXPECT_TRUE(added.heard.empty());
    second->ReplaceScore("b", 3);
    events.Execute();
    EXPECT_EQ(added.heard, std::vector<std::string>{"b3"});
}

TEST_F(FrameworkEventSystemTest, ThePassLetsGoOfWhatItDropsFirstAndOfWhatItToldAtItsEnd) {
    TestEntity* first = context.CreateEntity();
    TestEntity* dropped = context.CreateEntity();
    TestEntity* last = context.CreateEntity();
    Recorder creating;
    Recorder destroying;
    TestEntity* createdByFirst = nullptr;
    TestEntity* createdByLast = nullptr;
    creating.during = [&](TestEntity&) { createdByFirst = context.CreateEntity(); };
    destroying.during = [&](TestEntity&) {
        first->Destroy();  // told already, still held by the pass
        createdByLast = context.CreateEntity();
    };
    first->AddScoreListener(&creating);
    last->AddScoreListener(&destroying);
    for (TestEntity* entity : {first, dropped, last}) {
        entity->ReplaceScore("x", 1);
    }
    dropped->Destroy();  // collected, then gone: the filter drops it

    events.Execute();
    EXPECT_EQ(creating.heard.size(), 1u);
    EXPECT_EQ(destroying.heard.size(), 1u);
    EXPECT_EQ(createdByFirst, dropped);
    EXPECT_NE(createdByLast, first);
    EXPECT_EQ(context.retainedEntitiesCount(), 0);
    EXPECT_EQ(context.CreateEntity(), first);
}

// A listener may run another event system; a change made inside the inner pass
// must leave the outer one as it would have found it too.
TEST_F(FrameworkEventSystemTest, APassRunInsideAnotherOneCannotAddAnEntityToEither) {
    ScoreEventSystem inner{context};
    TestEntity* first = context.CreateEntity();
    TestEntity* second = context.CreateEntity();
    Recorder nesting;
    Recorder added;
    nesting.during = [&](TestEntity&) {
        if (nesting.heard.size() == 1) {
            inner.Execute();  // tells this listener again, which then adds the other
        } else {
            second->AddScoreListener(&added);
        }
    };
    first->AddScoreListener(&nesting);
    first->ReplaceScore("a", 1);
    second->ReplaceScore("b", 2);  // collected by both systems while nobody listens to it

    events.Execute();
    EXPECT_EQ(nesting.heard, (std::vector<std::string>{"a1", "a1"}));
    EXPECT_TRUE(added.heard.empty());
}

// Collectors hold entities by marks by entity id; a destroyed entity must wait
// for every mark that holds it, across more runs than a mark has values.
TEST_F(FrameworkEventSystemTest, ADestroyedEntityIsReusedOnlyOnceNeitherThePassNorTheCollectorHoldsIt) {
    Recorder destroying;
    int retainsWhileTold = 0;
    destroying.during = [&](TestEntity& told) {
        told.ReplaceScore("again", 2);  // collected for the next run while this one holds it
        told.Destroy();
        retainsWhileTold = told.retainCount();
    };
    for (int run = 0; run < 300; ++run) {
        SCOPED_TRACE(run);
        TestEntity* entity = context.CreateEntity();
        entity->AddScoreListener(&destroying);
        entity->ReplaceScore("x", 1);
        events.Execute();
        EXPECT_EQ(retainsWhileTold, 2);  // the pass and the collector
        EXPECT_EQ(entity->retainCount(), 1);
        TestEntity* other = context.CreateEntity();
        EXPECT_NE(other, entity);
        other->Destroy();
        events.Execute();  // the collector hands it over and the filter drops it
        EXPECT_EQ(entity->retainCount(), 0);
        EXPECT_EQ(context.CreateEntity(), entity);
        entity->Destroy();
    }
    EXPECT_EQ(context.retainedEntitiesCount(), 0);
}

}  // namespace
}  // namespace framework_test
