// A game of a new installation on a shipped level, played by a simple finger: the
// frames the allocation benchmark measures and the allocation test checks.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include <glm/geometric.hpp>

#include "config/IGameConfig.h"
#include "engine/Engine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "generated/Contexts.h"
#include "input/ProcessInputSystem.h"
#include "level/LevelAdjustmentSystem.h"
#include "persistence/Registry.h"
#include "support/TestData.h"
#include "support/TestWorld.h"

namespace bench {

// The player drops a tray pop ahead of a ball whenever no pop is alive on the
// board, through pointer presses, holds and releases as a finger would. With
// `busy`, the upgrades that make a level crowded (ball count, pop size, pop
// lifetime) stand at their top levels, so chains of pops spread over the board;
// when a level ends, its panel plays for a second, the main menu opens for half a
// second with the tray filled again and the upgrades bought back, and the next
// level (or the same one, after a failure) starts.
class BusyGame {
  public:
    static constexpr float kFrameSeconds = engine::HeadlessBackend::kFrameSeconds;
    static constexpr int kPanelFrames = 60;
    static constexpr int kMenuFrames = 30;

    BusyGame(int levelNumber, bool placePops, bool busy)
        : world_(TestWorld::Options().Data(TestData::Shipped()).Seed(7).Run(TestWorld::Systems::Game)),
          placePops_(placePops),
          busy_(busy) {
        Registry::LevelNo(levelNumber - 1);
        StockUp();
        world_.StartGame();
    }

    BusyGame(const BusyGame&) = delete;
    BusyGame& operator=(const BusyGame&) = delete;

    void Frame() {
        if (placePops_) {
            Think();
        }
        engine::Input& input = engine().input();
        input.BeginFrame();
        (void)world_.backend().PollEvents(input);
        engine().RunFrame(kFrameSeconds);
        CountPops();
        framesInPlay_ = stage() == Stage::GameStage ? framesInPlay_ + 1 : 0;
        MoveOnFromLevelEnd();
    }

    // The first `frames` frames, and in busy play on through the first level's end
    // and into the next level for as long again: once warm, a level change has
    // been through every stage once, as play has been through its first chains.
    void WarmUp(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frame();
        }
        if (!busy_) {
            return;
        }
        while (levelsEnded_ == 0 || framesInPlay_ < frames) {
            Frame();
        }
    }

    // In the game stage with the board built: a frame has run in it.
    [[nodiscard]] bool InPlay() { return stage() == Stage::GameStage && framesInPlay_ > 0; }
    // Pops made and walls broken since the game began; levels ended.
    [[nodiscard]] int popsMade() const { return popsMade_; }
    [[nodiscard]] int levelsEnded() const { return levelsEnded_; }
    [[nodiscard]] int brokenWalls() const {
        int broken = 0;
        for (const GameEntity* wall : walls_.entities()) {
            broken += wall->wall().Breakable && wall->wall().BreakCount <= 0 ? 1 : 0;
        }
        return broken + wallsBrokenBefore_;
    }
    [[nodiscard]] Contexts& contexts() { return world_.contexts(); }

  private:
    // A pop goes down this long after a finger touches the tray.
    static constexpr int kCarryFrames = 8;
    // Aim where the ball will be a little after the pop is down.
    static constexpr float kLeadSeconds = 0.35F;
    // Pops go down this far inside the board's sides and the tray's end.
    static constexpr float kMargin = 0.5F;
    static constexpr int kTraySlots = 3;

    static ecs::Group<GameEntity>& Live(GameContext& game, const ecs::Matcher& component) {
        return game.GetGroup(GameMatcher::AllOf(component).NoneOf(GameMatcher::Destroyed()));
    }

    engine::Engine& engine() { return world_.engine(); }

    Stage stage() {
        LevelContext& level = contexts().level();
        return level.hasLevelStage() ? level.levelStage().Stage : Stage::MainMenu;
    }

    // What a player who spends the coins well brings into the next level.
    void StockUp() const {
        for (int slot = 0; slot < kTraySlots; ++slot) {
            Registry::SetMergeSlotLevel(slot, 0);
        }
        if (busy_) {
            Registry::BallCountLevel(TopLevel(&IGameConfig::BallCountMaxLevel));
            Registry::PopSizeLevel(TopLevel(&IGameConfig::PopSizeMaxLevel));
            Registry::PopTimeLevel(TopLevel(&IGameConfig::PopTimeMaxLevel));
        }
    }

    static std::int32_t TopLevel(std::int32_t (IGameConfig::*maxLevel)() const) {
        return (TestData::Shipped().gameConfig().*maxLevel)() - 1;
    }

    void CountPops() {
        const int count = contexts().data().popCount().Value;
        if (count > lastPopCount_) {
            popsMade_ += count - lastPopCount_;
        }
        lastPopCount_ = count;
    }

    void MoveOnFromLevelEnd() {
        const Stage now = stage();
        if (now != Stage::FinishComplete && now != Stage::FinishFail && now != Stage::MainMenu) {
            stageFrames_ = 0;
            return;
        }
        ++stageFrames_;
        if (now != Stage::MainMenu && stageFrames_ == kPanelFrames) {
            ++levelsEnded_;
            wallsBrokenBefore_ = brokenWalls();
            StockUp();
            contexts().level().ReplaceLevelStage(Stage::MainMenu);
            stageFrames_ = 0;
        } else if (now == Stage::MainMenu && stageFrames_ == kMenuFrames) {
            contexts().level().ReplaceLevelStage(Stage::GameStage);
            stageFrames_ = 0;
        }
    }

    void Think() {
        if (carryFrame_ > 0) {
            ++carryFrame_;
            const float along = static_cast<float>(carryFrame_) / static_cast<float>(kCarryFrames);
            if (carryFrame_ < kCarryFrames) {
                world_.backend().QueuePointerMove(ToScreen(from_ + (to_ - from_) * along));
            } else {
                world_.backend().QueuePointerRelease(ToScreen(to_));
                carryFrame_ = 0;
            }
            return;
        }
        if (!InPlay() || pops_.count() != 0 || trayPops_.count() == 0) {
            return;
        }
        const GameEntity* tray_pop = *trayPops_.entities().begin();
        if (!tray_pop->hasCollider() || !Aim()) {
            return;
        }
        from_ = tray_pop->position().Value;
        world_.backend().QueuePointerPress(ToScreen(from_));
        carryFrame_ = 1;
    }

    // The finger's end point ahead of the ball nearest the middle of the board.
    bool Aim() {
        const IGameConfig& config = *contexts().config().gameConfig().value;
        const float half_width =
            LevelAdjustmentSystem::HalfWidthPerAspect * engine().screen().aspect() - kMargin;
        const float lead = config.BallSpeed() * (kLeadSeconds + kCarryFrames * kFrameSeconds);
        float nearest = std::numeric_limits<float>::max();
        for (const GameEntity* ball : balls_.entities()) {
            const glm::vec3 ahead = ball->position().Value + ball->ballDirection().Direction * lead;
            const bool on_board = std::abs(ahead.x) <= half_width &&
                                  ahead.z >= LevelAdjustmentSystem::TrayZ + 1.0F &&
                                  ahead.z <= ProcessInputSystem::MaxCarryZ;
            const float distance = glm::length(glm::vec2(ahead.x, ahead.z));
            if (on_board && distance < nearest) {
                nearest = distance;
                // The carried pop floats ahead of the finger.
                to_ = {ahead.x, 0.0F, ahead.z - ProcessInputSystem::CarryOffsetZ};
            }
        }
        return nearest < std::numeric_limits<float>::max();
    }

    glm::vec2 ToScreen(glm::vec3 world) {
        const glm::vec3 screen = engine().camera().WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    TestWorld world_;
    bool placePops_;
    bool busy_;
    ecs::Group<GameEntity>& balls_ = Live(contexts().game(), GameMatcher::Ball());
    ecs::Group<GameEntity>& pops_ = Live(contexts().game(), GameMatcher::Pop());
    ecs::Group<GameEntity>& trayPops_ = Live(contexts().game(), GameMatcher::PopToCarry());
    ecs::Group<GameEntity>& walls_ = Live(contexts().game(), GameMatcher::Wall());
    glm::vec3 from_{0.0F};
    glm::vec3 to_{0.0F};
    int carryFrame_ = 0;
    int popsMade_ = 0;
    int lastPopCount_ = 0;
    int levelsEnded_ = 0;
    int wallsBrokenBefore_ = 0;
    int stageFrames_ = 0;
    int framesInPlay_ = 0;
};

}  // namespace bench
