/*
 * Checks that level events become lines in the analytics log and that the failed fraction stays
 * within 0.01 and 0.99. A test raises flags on fresh analytics entities, runs a frame, and reads
 * the log back as JSON. The reporting system is added before the cleanup systems, so events are
 * written before they are destroyed.
 */
#include "services/LevelAnalyticsSystem.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/services/Analytics.h"
#include "generated/AnalyticsCleanupSystems.h"
#include "persistence/Registry.h"
#include "support/TestWorld.h"

namespace {

TEST(LevelAnalyticsSystem, FailedFractionStaysWithinItsBoundsAndSurvivesAZeroTarget) {
    struct Case {
        std::int32_t got;
        std::int32_t target;
        float fraction;
    };
    // 5 of 20 passes through as 0.25, 1 of 200 is 0.005 and rises to 0.01, and 35 of 20 is 1.75
    // and drops to 0.99. A target of zero or less gives 0.99 without a division.
    const Case cases[] = {
        {0, 20, 0.01F},  {5, 20, 0.25F}, {20, 20, 0.99F}, {35, 20, 0.99F},
        {1, 200, 0.01F}, {0, 0, 0.99F},  {3, 0, 0.99F},   {2, -1, 0.99F},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(LevelAnalyticsSystem::FailedFraction(c.got, c.target), c.fraction)
            << c.got << " of " << c.target;
    }
}

class LevelAnalyticsSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name keep runs in parallel from sharing a log; a leftover file is
        // removed before opening.
        log_ = std::filesystem::temp_directory_path() /
               ("pc_analytics_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl");
        std::filesystem::remove(log_);
        ASSERT_TRUE(world_.engine().analytics().Open(log_).ok());
        world_.systems().Add<LevelAnalyticsSystem>(world_.contexts(), world_.engine().analytics());
        world_.systems().Add<AnalyticsCleanupSystems>(world_.contexts());
    }

    void TearDown() override { std::filesystem::remove(log_); }

    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> events;
        std::ifstream in(log_);
        for (std::string line; std::getline(in, line);) {
            auto event = nlohmann::json::parse(line);
            // The time stamp differs from run to run, so it is dropped before comparing.
            event.erase("unix_ms");
            events.push_back(event);
        }
        return events;
    }

    AnalyticsEntity& Event() { return *world_.contexts().analytics().CreateEntity(); }

    TestWorld world_;
    std::filesystem::path log_;
};

TEST_F(LevelAnalyticsSystemTest, ReportsEachLevelEventOnceInOrderAndDestroysIt) {
    Registry::LevelNo(4);
    Registry::BallCountLevel(2);  // target 3 + 1 x 2 = 5 balls
    world_.contexts().data().ReplaceCollectedBallCount(2);
    Event().isLevelStarted(true);
    Event().isLevelFailed(true);
    Event().isLevelRestarted(true);
    Event().isLevelFinished(true);
    world_.Frame();

    // Four events give three lines: a restart is not logged, yet its entity is destroyed too. The
    // fraction is 2 collected of 5, or 0.4.
    const std::vector<nlohmann::json> expected = {
        {{"event", "level_started"}, {"level", 4}},
        {{"event", "level_failed"}, {"reason", "ball_count"}, {"fraction", 0.4}},
        {{"event", "level_completed"}},
    };
    EXPECT_EQ(Events(), expected);
    EXPECT_EQ(world_.contexts().analytics().count(), 0);

    // A second frame with no new events must add no line.
    world_.Frame();
    EXPECT_EQ(Events().size(), expected.size());
}

TEST_F(LevelAnalyticsSystemTest, TheLevelStartedIsTheStoredNumberWhenTheEventIsHandled) {
    Event().isLevelStarted(true);
    Registry::LevelNo(7);  // raised before the frame, as the next-level purchase does
    world_.Frame();
    ASSERT_EQ(Events().size(), 1U);
    EXPECT_EQ(Events()[0]["level"], 7);
}

}  // namespace
