/*
 * Runs the game as a loop over its stages, where a pass lets the level bot, the menu bot or a
 * panel press act and books the outcome on the current level's row. Comparing the stage with the
 * previous pass's tells entering a stage from staying in it, so attempts and wins are counted once
 * and a panel's pause is set once. Menu and panel input must be given before Step, which runs the
 * frame that receives it. claimed_ stops a second press on a panel until the main menu clears it.
 */
#include "app/GameBot.h"

#include "app/CanvasPath.h"
#include "app/GameRunner.h"
#include "engine/Engine.h"
#include "generated/Contexts.h"
#include "persistence/Registry.h"

namespace {

// Frames between two moves in the menu: long enough for the pads and buttons to follow.
constexpr int kMenuPauseFrames = 6;
// Frames a panel is given before its control is pressed: its opening animation.
constexpr int kPanelPauseFrames = 30;

}  // namespace

GameBot::GameBot(GameRunner& runner, engine::HeadlessBackend& backend, engine::Engine& engine,
                 Contexts& contexts)
    : runner_(runner),
      engine_(engine),
      contexts_(contexts),
      level_(runner, backend, engine, contexts),
      menu_(backend, engine, contexts) {}

GameBot::Result GameBot::Play(const Goal& goal) {
    runner_.Start();
    // The stored number counts from 0 and the goal from 1: a stored 0 is level 1.
    std::int32_t level = Registry::LevelNo() + 1;
    Stage previous = Stage::MainMenu;
    int pause = 0;
    while (runner_.frames() < goal.frames) {
        BalanceTable::Row& row = table_.Level(level, Coins());
        const Stage stage = CurrentStage();
        const std::int64_t before = runner_.frames();
        if (stage == Stage::GameStage) {
            if (previous != Stage::GameStage) {
                ++row.attempts;
                menu_.Reset();
                // The attempt is counted first, so with 12 allowed the 13th entry ends the run
                // before its first frame.
                if (row.attempts > goal.attemptsPerLevel) {
                    return Result::OutOfAttempts;
                }
            }
            if (!level_.StepFrame()) {
                break;
            }
            if (CurrentStage() == Stage::GameStage) {
                // A win resets coins and upgrades in its own frame: keep what the play had.
                Note(row);
            }
        } else if (stage == Stage::FinishComplete || stage == Stage::FinishFail) {
            if (previous != stage) {
                Finish(row, stage == Stage::FinishComplete);
                pause = kPanelPauseFrames;
                if (stage == Stage::FinishComplete && level >= goal.untilLevel) {
                    return Result::Reached;
                }
            }
            if (pause > 0) {
                --pause;
            } else if (!claimed_) {
                // A press that is not taken leaves claimed_ false, so it is tried again on the
                // next pass.
                claimed_ = CanvasPath::Press(engine_.canvas(), stage == Stage::FinishComplete
                                                                   ? "LevelComplete/ClaimButton"
                                                                   : "LevelFail/RetryButton");
            }
            if (!Step()) {
                break;
            }
        } else if (stage == Stage::MainMenu) {
            claimed_ = false;
            if (previous == Stage::FinishComplete) {
                level = Registry::LevelNo() + 1;
                // Without this the same branch would match on every later pass and the loop would
                // spin without running a frame.
                previous = stage;
                continue;  // the next level's row begins with the coins the claim paid
            }
            if (pause > 0) {
                --pause;
            } else {
                InMenu(row);
                // A gesture needs pointer input frame after frame, so the pause starts once its
                // release is queued.
                pause = menu_.busy() ? 0 : kMenuPauseFrames;
            }
            if (!Step()) {
                break;
            }
        } else if (!Step()) {
            break;
        }
        // A next level bought in the menu starts at once: the row moves on with it.
        if (stage == Stage::MainMenu && Registry::LevelNo() + 1 != level) {
            row.bought = true;
            level = Registry::LevelNo() + 1;
        }
        // row still refers to the level the pass began with, so the frame that bought a level
        // counts for the old one.
        row.frames += runner_.frames() - before;
        previous = stage;
    }
    return Result::OutOfFrames;
}

void GameBot::InMenu(BalanceTable::Row& row) {
    if (menu_.busy()) {
        menu_.ContinueGesture();
        return;
    }
    const bool stuck = row.attempts >= kStuckAttempts;
    switch (menu_.Next(stuck)) {
        case MenuBot::Move::Tutorial:
        case MenuBot::Move::Upgrade:
        case MenuBot::Move::AddBall:
        case MenuBot::Move::Slot:
        case MenuBot::Move::NextLevel:
            ++row.purchases;
            break;
        case MenuBot::Move::None:
        case MenuBot::Move::Merge:
        case MenuBot::Move::Play:
            break;
    }
}

void GameBot::Finish(BalanceTable::Row& row, bool won) {
    if (won) {
        ++row.wins;
    } else {
        // A loss notes its final coins here; a win keeps the figures from its last frame of play.
        Note(row);
    }
}

void GameBot::Note(BalanceTable::Row& row) {
    row.coinsAfter = Coins();
    row.upgrades = MenuBot::UpgradeLevels();
}

bool GameBot::Step() {
    return runner_.StepFrame();
}

Stage GameBot::CurrentStage() {
    LevelContext& level = contexts_.level();
    // Before a stage is set the game counts as being in the menu.
    return level.hasLevelStage() ? level.levelStage().Stage : Stage::MainMenu;
}

std::int32_t GameBot::Coins() {
    DataContext& data = contexts_.data();
    return data.hasCurrency() ? data.currency().Count : 0;
}
