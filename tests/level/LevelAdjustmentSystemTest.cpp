/*
 * Checks which entities a change of level stage leaves on the board. The path is the same in these
 * tests: a Board is made, the registry, the config or the layout of level 0 is filled in, and
 * Enter replaces the stage and runs one frame. That setup has to come before Enter, because the
 * build reads it during that frame. The results are then collected by matcher and compared with
 * values worked out by hand. The later tests enter several stages in a row on one board, to show
 * when it is built, kept and cleared.
 */
#include "level/LevelAdjustmentSystem.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "ecs/ContextExtension.h"
#include "generated/GameCleanupSystems.h"
#include "level/Extentions.h"
#include "persistence/Registry.h"
#include "support/TestWorld.h"

namespace {

// Board construction on a 9:16 screen, with the Game cleanup after it as in a frame.
class Board {
  public:
    // The fixed default seed makes ball placement repeat from run to run; a test that cares about
    // the seed passes its own.
    explicit Board(std::function<void(GameConfigData&)> adjust = {}, std::uint32_t seed = 5)
        : world(TestWorld::Options().Seed(seed).Adjust(std::move(adjust))) {
        // Ball limits depend on this ratio: the half_width worked out in the ball placement test
        // uses the same 9:16, so the two must change together.
        world.contexts().data().ReplaceScreenSize(glm::vec2(1080.0F, 1920.0F));
        // Tests count entities as soon as Enter returns, so the cleanup has to be registered
        // behind this system; otherwise entities removed in a frame could still be counted after
        // it.
        world.systems().Add<LevelAdjustmentSystem>(world.contexts(), world.engine().random());
        world.systems().Add<GameCleanupSystems>(world.contexts());
    }

    // One call is one frame, so all that a stage change causes must show within it. Entering the
    // stage that is already set still replaces the component, which is how the tests check that a
    // repeated GameStage does not build twice.
    void Enter(Stage stage) {
        world.contexts().level().ReplaceLevelStage(stage);
        world.Frame();
    }

    // Several tests index into the result and compare it with a list, so they also rely on the
    // entities coming back in the order of the slots or layout records they were built from.
    std::vector<GameEntity*> All(const ecs::Matcher& matcher) { return world.With(matcher); }

    // Read this after the frame: a system may replace the stage while the frame runs, as happens
    // with Restart.
    Stage stage() { return world.contexts().level().levelStage().Stage; }

    TestWorld world;
};

// The ball count of a case set on the loaded file; a base below zero, which no file may hold,
// shows the rule at its edge.
std::function<void(GameConfigData&)> BallConfig(float base, float perLevel) {
    // Captured by value, because the returned function is called after this one has returned and
    // its parameters are gone.
    return [base, perLevel](GameConfigData& config) {
        config.baseBallCount = base;
        config.ballCountPerLevel = perLevel;
    };
}

// The count is C = base + perLevel x level, and one ball is made for each i = 0, 1, 2... with i <
// C. A fraction therefore adds one more ball, while a whole C adds none.
TEST(LevelAdjustmentSystem, MakesOneBallForEachWholeNumberBelowTheBallCount) {
    struct Case {
        float base;
        float perLevel;
        std::int32_t level;
        std::size_t balls;
    };
    // Traced: C = 22.5 admits 0 to 22, so 23 balls; 10.5 admits 0 to 10, so 11; 3 + 1 x 2 = 5
    // admits 0 to 4, so 5. C = 0 and C = -2 + 0.5 = -1.5 admit nothing, and a negative C must not
    // turn into a huge unsigned count.
    const Case cases[] = {
        {20.0F, 2.5F, 1, 23},  // C = 22.5
        {10.5F, 0.0F, 0, 11}, {3.0F, 1.0F, 2, 5}, {0.0F, 1.0F, 0, 0}, {-2.0F, 0.5F, 1, 0},
    };
    for (const Case& c : cases) {
        // A new board for each case, so balls of an earlier case cannot add to the count.
        Board board(BallConfig(c.base, c.perLevel));
        Registry::BallCountLevel(c.level);
        board.Enter(Stage::GameStage);
        EXPECT_EQ(board.All(GameMatcher::Ball()).size(), c.balls)
            << c.base << " + " << c.perLevel << " x " << c.level;
    }
}

TEST(LevelAdjustmentSystem, BallsStartInsideTheBoardHeadingDiagonallyInEveryColour) {
    // With 400 balls it is practically certain that all six colours and both signs of each
    // direction turn up, and the fixed seed keeps the outcome the same in each run.
    Board board(BallConfig(400.0F, 0.0F));
    board.Enter(Stage::GameStage);
    // 4.5 x 9 / 16 = 2.53125 is half the board's width on this screen; less 0.3, which is also the
    // ball's scale, the centre may lie up to 2.23125 from the middle.
    const float half_width = 4.5F * 9.0F / 16.0F - 0.3F;
    bool colours[6] = {};
    bool left = false;
    bool right = false;
    bool near = false;
    bool far = false;
    for (GameEntity* ball : board.All(GameMatcher::Ball())) {
        const glm::vec3 position = ball->position().Value;
        ASSERT_GE(position.x, -half_width);
        ASSERT_LE(position.x, half_width);
        ASSERT_EQ(position.y, 0.0F);
        ASSERT_GE(position.z, -4.1F);
        ASSERT_LE(position.z, 4.45F);
        const glm::vec3 direction = ball->ballDirection().Direction;
        ASSERT_NEAR(glm::length(direction), 1.0F, 1e-5F);
        ASSERT_EQ(direction.y, 0.0F);
        // Never straight along an axis: each part was at least 0.01 before normalising.
        ASSERT_GT(std::abs(direction.x), 0.007F);
        // If both parts lie between -1 and 1, the length before normalising is at most 1.414, so a
        // part of 0.01 comes out no smaller than 0.01 / 1.414 = 0.00707. That is why the bound
        // sits at 0.007 and not at 0.01.
        ASSERT_GT(std::abs(direction.z), 0.007F);
        left = left || direction.x < 0.0F;
        right = right || direction.x > 0.0F;
        near = near || direction.z < 0.0F;
        far = far || direction.z > 0.0F;
        // These two stop the test on failure, because the index is used next to write into an
        // array of six.
        ASSERT_GE(ball->ball().Index, 0);
        ASSERT_LE(ball->ball().Index, 5);
        colours[ball->ball().Index] = true;
        EXPECT_EQ(ball->scale().Value, glm::vec3(0.3F));
        EXPECT_EQ(ball->asset().Name, "Ball");
    }
    // Collected over all balls, since a single ball can show just one sign on each axis.
    EXPECT_TRUE(left && right && near && far);
    for (bool seen : colours) {
        EXPECT_TRUE(seen);
    }
}

// Position and direction are appended in turn, so the comparison covers both and also the order in
// which the balls were made. It is exact, with no tolerance: the same seed must give the same
// floats.
TEST(LevelAdjustmentSystem, OneSeedBuildsTheSameBalls) {
    std::vector<glm::vec3> runs[2];
    for (auto& run : runs) {
        Board board({}, 99);
        board.Enter(Stage::GameStage);
        for (GameEntity* ball : board.All(GameMatcher::Ball())) {
            run.push_back(ball->position().Value);
            run.push_back(ball->ballDirection().Direction);
        }
    }
    // Two empty runs would compare equal, so an empty build has to fail here first.
    ASSERT_FALSE(runs[0].empty());
    EXPECT_EQ(runs[0], runs[1]);
}

// A slot of level L >= 0 gives a pop of colour L mod 6 and multiplier 10 x m^L, truncated; a
// negative level gives none. The n pops stand 0.7 apart around x = 0, so the i-th is at (i - (n -
// 1) / 2) x 0.7: two pops at -0.35 and 0.35, three at -0.7, 0 and 0.7. Empty slots leave no gap.
TEST(LevelAdjustmentSystem, TrayPopsComeFromTheFilledTraySlotsCentredOnTheBoard) {
    struct Pop {
        float x;
        std::int32_t colour;
        std::int32_t multiplier;
    };
    struct Case {
        std::int32_t slots[3];
        std::vector<Pop> pops;
    };
    constexpr auto Max = std::numeric_limits<std::int32_t>::max();
    // More by hand: level 0 gives 10 x 1 = 10, level 2 gives 22.5 and so 22, level 7 gives about
    // 170.9 and so 170. Level 60 gives about 3.7e11, far above the 2147483647 that the component
    // can hold, hence the clamp.
    const Case cases[] = {
        {{-2, 3, 1}, {{-0.35F, 3, 33}, {0.35F, 1, 15}}},  // m = 1.5: 10 x 1.5^3 and 10 x 1.5
        {{-1, 7, -2}, {{0.0F, 1, 170}}},                  // colour 7 mod 6
        {{0, 0, 2}, {{-0.7F, 0, 10}, {0.0F, 0, 10}, {0.7F, 2, 22}}},
        {{-2, -1, -2}, {}},
        {{60, -2, -2}, {{0.0F, 0, Max}}},  // beyond the 32-bit range the multiplier stops at its top
    };
    for (const Case& c : cases) {
        Board board;
        // All three tray slots are written in each case, the negative levels too, so no default or
        // earlier value decides the outcome.
        for (int slot = 0; slot < 3; ++slot) {
            Registry::SetMergeSlotLevel(slot, c.slots[slot]);
        }
        // Were this slot read, an extra pop of colour 5 would appear and the size check below
        // would fail.
        Registry::SetMergeSlotLevel(4, 5);  // storage slots never reach the board
        board.Enter(Stage::GameStage);
        const auto pops = board.All(GameMatcher::PopToCarry());
        // Must stop the test on a mismatch, because the loop below indexes c.pops by the position
        // in pops.
        ASSERT_EQ(pops.size(), c.pops.size()) << c.slots[0] << "," << c.slots[1] << "," << c.slots[2];
        for (std::size_t i = 0; i < pops.size(); ++i) {
            // An absolute tolerance, because the expected x can be 0, where a comparison in units
            // of float precision allows almost no rounding error.
            EXPECT_NEAR(pops[i]->position().Value.x, c.pops[i].x, 1e-6F);
            EXPECT_FLOAT_EQ(pops[i]->position().Value.y, 0.2F);
            EXPECT_FLOAT_EQ(pops[i]->position().Value.z, -3.5F);
            EXPECT_EQ(pops[i]->popToCarry().Value, c.pops[i].colour);
            EXPECT_EQ(pops[i]->popMultiplier().Value, c.pops[i].multiplier);
            EXPECT_EQ(pops[i]->scale().Value, glm::vec3(0.5F));
            // The merge index marks the pops that the main menu shows on its slots; a tray pop
            // built for play must not carry one, or a lookup by slot would find it.
            EXPECT_FALSE(pops[i]->hasPopMergeIndex());
            EXPECT_EQ(pops[i]->asset().Name, "PopToCarry");
        }
    }
}

// The upgrade raises the base m and not the finished product, so its effect grows with the slot's
// level: level 2 gives 22 without the upgrade and 62 with it.
TEST(LevelAdjustmentSystem, TheMultiplierUpgradeRaisesTrayPops) {
    Board board;
    Registry::MultiplierLevel(2);  // m = 1.5 + 0.5 x 2 = 2.5
    Registry::SetMergeSlotLevel(1, 2);
    board.Enter(Stage::GameStage);
    const auto pops = board.All(GameMatcher::PopToCarry());
    ASSERT_EQ(pops.size(), 1U);
    EXPECT_EQ(pops[0]->popMultiplier().Value, 62);  // 10 x 2.5^2 = 62.5, truncated
}

// Obstacle j of n sits at angle start + j x 360 / n, at centre + radius x (cos, 0, sin). The ring
// here has four obstacles, so the step is 90 degrees.
TEST(LevelAdjustmentSystem, CircleObstaclesAreSpreadEvenlyFromTheStartAngle) {
    Board board;
    Circle ring;
    ring.Position = {0.0F, 0.0F, 5.0F};
    ring.Radius = 2.0F;
    ring.Angle = 90.0F;
    ring.Speed = 30.0F;
    ring.CircleObstacles.resize(4);
    // One type differs from the default Rectangle, to show that the type is taken from the
    // obstacle's own record and that the order is kept.
    ring.CircleObstacles[2].Type = ObstacleType::Hexagon;
    // A ring without obstacles must still produce its centre entity, with a count of 0, and add
    // nothing to the obstacles counted below.
    Circle empty;
    empty.Position = {1.0F, 0.0F, 1.0F};
    board.world.level(0).CircleList({ring, empty});
    board.Enter(Stage::GameStage);

    const auto centres = board.All(GameMatcher::Circle());
    ASSERT_EQ(centres.size(), 2U);
    EXPECT_EQ(centres[0]->circle().Index, 0);
    EXPECT_EQ(centres[0]->position().Value, ring.Position);
    EXPECT_FLOAT_EQ(centres[0]->circleRange().Value, 2.0F);
    EXPECT_FLOAT_EQ(centres[0]->circleAngle().Value, 90.0F);
    EXPECT_FLOAT_EQ(centres[0]->circleRotateSpeed().Value, 30.0F);
    EXPECT_EQ(centres[0]->circleObstacleCount().Value, 4);
    EXPECT_EQ(centres[0]->asset().Name, "Circle");
    EXPECT_EQ(centres[1]->circle().Index, 1);
    EXPECT_EQ(centres[1]->circleObstacleCount().Value, 0);

    // From 90 degrees around (0, 0, 5) with radius 2: 90 gives z + 2, 180 gives x - 2, 270 gives z
    // - 2 and 360 gives x + 2.
    const glm::vec3 expected[] = {
        {0.0F, 0.0F, 7.0F}, {-2.0F, 0.0F, 5.0F}, {0.0F, 0.0F, 3.0F}, {2.0F, 0.0F, 5.0F}};
    const auto obstacles = board.All(GameMatcher::ObstacleCircleIndex());
    ASSERT_EQ(obstacles.size(), 4U);
    for (std::size_t j = 0; j < obstacles.size(); ++j) {
        GameEntity& obstacle = *obstacles[j];
        // A distance and not equality, because sine and cosine of these angles leave small
        // remainders where the exact value is 0.
        EXPECT_LT(glm::distance(obstacle.position().Value, expected[j]), 1e-5F) << j;
        EXPECT_EQ(obstacle.obstacleCircleIndex().Value, 0);
        EXPECT_EQ(obstacle.obstacleCircleIndex().ObstacleIndex, static_cast<std::int32_t>(j));
        EXPECT_EQ(obstacle.obstacle().Type, j == 2 ? ObstacleType::Hexagon : ObstacleType::Rectangle);
        EXPECT_EQ(obstacle.rotation().AngleInEuler, glm::vec3(0.0F));
        EXPECT_EQ(obstacle.scale().Value, glm::vec3(1.0F));
        EXPECT_EQ(obstacle.asset().Name, "Obstacle");
    }
    // The obstacles must also be found through their ring's index, which ties them to the centre
    // entity.
    EXPECT_EQ(ContextExtension::GetCircleHolesWithIndex(board.world.contexts().game(), 0).size(), 4U);
}

// One record of each kind is set, so a size of 1 also shows that no other piece picks up that
// kind's component.
TEST(LevelAdjustmentSystem, EachLayoutRecordBecomesItsPiece) {
    Board board;
    ScriptableLevelConfig& layout = board.world.level(0);
    // The braces fill the record's fields by position: place, rotation, scale, speed. Reordering
    // fields in these record types would silently change what the tests set.
    layout.FanList({{{1.0F, 0.0F, 2.0F}, {0.0F, 45.0F, 0.0F}, {2.0F, 1.0F, 2.0F}, 90.0F}});
    layout.ObstacleList({{{-1.0F, 0.0F, 1.0F}, {0.0F, 30.0F, 0.0F}, ObstacleType::Pentagon}});
    layout.BandList({{{0.0F, 0.0F, -1.0F}, {0.0F, 90.0F, 0.0F}, {3.0F, 1.0F, 0.5F}, true}});
    layout.WallList({{{2.0F, 0.0F, 0.0F}, {0.0F, 10.0F, 0.0F}, true, 4}});
    board.Enter(Stage::GameStage);

    const auto fans = board.All(GameMatcher::Fan());
    ASSERT_EQ(fans.size(), 1U);
    EXPECT_FLOAT_EQ(fans[0]->fanSpeed().Speed, 90.0F);
    EXPECT_EQ(fans[0]->rotation().AngleInEuler, glm::vec3(0.0F, 45.0F, 0.0F));
    EXPECT_EQ(fans[0]->scale().Value, glm::vec3(2.0F, 1.0F, 2.0F));
    EXPECT_EQ(fans[0]->asset().Name, "Fan");

    const auto obstacles = board.All(GameMatcher::Obstacle());
    ASSERT_EQ(obstacles.size(), 1U);
    EXPECT_EQ(obstacles[0]->obstacle().Type, ObstacleType::Pentagon);
    EXPECT_EQ(obstacles[0]->position().Value, glm::vec3(-1.0F, 0.0F, 1.0F));
    // A free obstacle gets neither scale nor ring index, unlike the ring obstacles, which carry
    // both.
    EXPECT_FALSE(obstacles[0]->hasScale());
    EXPECT_FALSE(obstacles[0]->hasObstacleCircleIndex());

    const auto bands = board.All(GameMatcher::Band());
    ASSERT_EQ(bands.size(), 1U);
    EXPECT_TRUE(bands[0]->band().Fast);
    EXPECT_EQ(bands[0]->scale().Value, glm::vec3(3.0F, 1.0F, 0.5F));

    const auto walls = board.All(GameMatcher::Wall());
    ASSERT_EQ(walls.size(), 1U);
    EXPECT_TRUE(walls[0]->wall().Breakable);
    EXPECT_EQ(walls[0]->wall().BreakCount, 4);
    EXPECT_EQ(walls[0]->rotation().AngleInEuler, glm::vec3(0.0F, 10.0F, 0.0F));
    EXPECT_FALSE(walls[0]->hasScale());
    EXPECT_EQ(walls[0]->asset().Name, "Wall");
}

// Follows one board through play, the finish and the main menu by its entity count. Five entities
// are added by hand after the build: camera, merge slot, particle, sound and loose pop. The menu
// must keep the first two and remove the other three together with the built pieces.
TEST(LevelAdjustmentSystem, BuildsOncePerEntryIntoPlayAndTheMainMenuClearsEverythingOnTheBoard) {
    Board board;
    board.world.level(0).WallList({Wall{}});
    board.Enter(Stage::GameStage);
    GameContext& game = board.world.contexts().game();
    GameEntity* camera = game.CreateEntity();
    camera->AddCameraOffset(0.0F, glm::vec3(0.0F));
    GameEntity* slot = game.CreateEntity();
    slot->AddMergeSlot(3);
    Extentions::CreateParticleEntity(board.world.contexts(), glm::vec3(0.0F), "MergeParticle");
    Extentions::CreateSoundEntity(board.world.contexts(), glm::vec3(0.0F), "Sound02");
    game.CreateEntity()->AddPop(2);
    // Taken after the additions, so it holds the built pieces, the finger and the five extras.
    const int built = game.count();

    board.Enter(Stage::GameStage);
    EXPECT_EQ(game.count(), built) << "a second GameStage builds nothing";
    board.Enter(Stage::FinishComplete);
    EXPECT_EQ(game.count(), built) << "the finished board stays under the panel";

    board.Enter(Stage::MainMenu);
    // The finger is kept here and must not be made a second time by the next build, or the last
    // count of this test would be one too high.
    EXPECT_EQ(game.count(), 3) << "only the camera, the merge slot and the tutorial finger are left";
    EXPECT_TRUE(camera->hasCameraOffset());
    EXPECT_TRUE(slot->hasMergeSlot());

    // The main menu shows its slot pops; play removes them before it builds.
    GameEntity* menu_pop = game.CreateEntity();
    menu_pop->AddPopToCarry(0);
    menu_pop->AddPopMergeIndex(1);
    board.Enter(Stage::GameStage);
    // The lookup gives null when no entity carries that slot index, so this shows that the pop
    // made above is gone.
    EXPECT_EQ(ContextExtension::GetSlotPopWithIndex(game, 1), nullptr);
    EXPECT_EQ(game.count(), built - 3);  // the board again, without the particle, the sound and the loose pop
}

// Restart takes two frames: the first clears the board and sets the stage back to GameStage, the
// second reacts to that stage and builds.
TEST(LevelAdjustmentSystem, RestartClearsAndReturnsToPlayAtOnceThenBuildsOnTheNextFrame) {
    Board board;
    board.Enter(Stage::GameStage);
    GameContext& game = board.world.contexts().game();
    const int built = game.count();
    ASSERT_GT(built, 0);

    board.Enter(Stage::Restart);
    EXPECT_EQ(board.stage(), Stage::GameStage);
    EXPECT_EQ(game.count(), 1) << "only the tutorial finger is left";
    // A plain frame and not Enter: replacing the stage here would hide whether the restart had set
    // off the build by itself.
    board.world.Frame();
    EXPECT_EQ(game.count(), built);
}

// The counters, the first-input flag, the camera and its target all start from values unlike their
// reset ones, so a reset that is left out shows up.
TEST(LevelAdjustmentSystem, ABuildResetsTheLevelCountersTheTutorialStartAndTheCamera) {
    for (bool tutorial_done : {false, true}) {
        Board board;
        Contexts& contexts = board.world.contexts();
        Registry::GameTutorial(tutorial_done);
        contexts.data().ReplacePopCount(5);
        contexts.data().ReplaceCollectedBallCount(3);
        contexts.data().isFirstInput(true);
        GameEntity* camera = contexts.game().CreateEntity();
        camera->AddCameraOffset(2.0F, glm::vec3(1.0F));
        camera->AddSelectedCamera(1);
        GameEntity* target = contexts.game().CreateEntity();
        target->isCameraTarget(true);
        target->AddPosition(glm::vec3(3.0F, 0.0F, 3.0F));

        board.Enter(Stage::GameStage);
        EXPECT_EQ(contexts.data().popCount().Value, 0);
        EXPECT_EQ(contexts.data().collectedBallCount().Value, 0);
        EXPECT_FALSE(contexts.data().isFirstInput());
        // The finger belongs to the tutorial: a build makes it while the tutorial is open and
        // leaves it out once it is done.
        EXPECT_EQ(contexts.game().hasFinger(), !tutorial_done);
        // The finger may be read only where it exists, hence the branch.
        if (!tutorial_done) {
            EXPECT_EQ(contexts.game().finger().Index, 0);
        }
        EXPECT_FLOAT_EQ(camera->cameraOffset().CameraX, 0.0F);
        EXPECT_EQ(camera->cameraOffset().Offset, glm::vec3(0.0F));
        EXPECT_EQ(camera->selectedCamera().Index, 0);
        EXPECT_EQ(target->position().Value, glm::vec3(0.0F));
    }
}

}  // namespace
