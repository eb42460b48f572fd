/*
 * Plays the whole game, menus included, and writes what happened into a table with a row per
 * level. Play picks the row, lets PlayTurn act on the current stage and then charges the frames
 * that passed to that row. The stage of the turn before, kept in previous_, tells the handlers
 * when a level or panel has just been entered. Attempts, wins and the move to a new row depend on
 * it, so it must be updated after each turn that goes on.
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
                 Contexts& contexts, DropPolicy& drops)
    : runner_(runner),
      backend_(backend),
      engine_(engine),
      contexts_(contexts),
      levelBot_(runner, backend, engine, contexts, drops),
      menu_(backend, engine, contexts) {}

GameBot::Result GameBot::Play(const Goal& goal) {
    runner_.Start();
    // The stored number counts from 0 and the table's levels from 1.
    level_ = Registry::LevelNo() + 1;
    previous_ = Stage::MainMenu;
    pause_ = 0;
    while (runner_.frames() < goal.frames) {
        // Looked up again on each pass, because a turn may have moved level_ on.
        BalanceTable::Row& row = table_.Level(level_, Coins());
        const Stage stage = CurrentStage();
        const std::int64_t before = runner_.frames();
        switch (PlayTurn(stage, row, goal)) {
            case Turn::Played:
                break;
            case Turn::NextRow:
                // No frame has passed, but the stage must still be noted: otherwise InMenu would
                // see the won panel again and ask for a new row forever.
                previous_ = stage;
                continue;
            case Turn::Quit:
                return Result::OutOfFrames;
            case Turn::Reached:
                return Result::Reached;
            case Turn::OutOfAttempts:
                return Result::OutOfAttempts;
        }
        // A next level bought in the menu starts at once: the row moves on with it.
        if (stage == Stage::MainMenu && Registry::LevelNo() + 1 != level_) {
            row.bought = true;
            level_ = Registry::LevelNo() + 1;
        }
        row.frames += runner_.frames() - before;
        if (stage == Stage::GameStage) {
            row.playFrames += runner_.frames() - before;
        }
        previous_ = stage;
    }
    return Result::OutOfFrames;
}

GameBot::Turn GameBot::PlayTurn(Stage stage, BalanceTable::Row& row, const Goal& goal) {
    switch (stage) {
        case Stage::GameStage:
            return InLevel(row, goal);
        case Stage::FinishComplete:
        case Stage::FinishFail:
            return OnPanel(stage, row, goal);
        case Stage::MainMenu:
            return InMenu(row);
        case Stage::LevelEnd:
        case Stage::Restart:
            break;
    }
    return Step();
}

GameBot::Turn GameBot::InLevel(BalanceTable::Row& row, const Goal& goal) {
    // Only the first turn in a level counts as an attempt. With a limit of 20, the 21st entry ends
    // the run before a frame of it is played.
    if (previous_ != Stage::GameStage) {
        ++row.attempts;
        menu_.Reset();
        if (row.attempts > goal.attemptsPerLevel) {
            return Turn::OutOfAttempts;
        }
    }
    if (!levelBot_.StepFrame()) {
        return Turn::Quit;
    }
    // Asked again, since the frame just played may have ended the level.
    if (CurrentStage() == Stage::GameStage) {
        // A win resets coins and upgrades in its own frame: keep what the play had.
        Note(row);
    }
    return Turn::Played;
}

GameBot::Turn GameBot::OnPanel(Stage stage, BalanceTable::Row& row, const Goal& goal) {
    const bool won = stage == Stage::FinishComplete;
    // The result is booked once, on the panel's first turn. Reaching the goal level ends the run
    // here, before the reward is claimed.
    if (previous_ != stage) {
        Finish(row, won);
        pause_ = kPanelPauseFrames;
        if (won && level_ >= goal.untilLevel) {
            return Turn::Reached;
        }
    }
    if (pause_ > 0) {
        // The panel gets 30 frames first. After that the press is tried on each turn until it
        // succeeds, and claimed_ then prevents a second one.
        --pause_;
    } else if (!claimed_) {
        claimed_ = CanvasPath::Press(engine_.canvas(), backend_, won ? "LevelComplete/ClaimButton" : "LevelFail/RetryButton");
    }
    return Step();
}

GameBot::Turn GameBot::InMenu(BalanceTable::Row& row) {
    // Readies the press for the next panel.
    claimed_ = false;
    if (previous_ == Stage::FinishComplete) {
        level_ = Registry::LevelNo() + 1;
        return Turn::NextRow;  // the next level's row begins with the coins the claim paid
    }
    if (pause_ > 0) {
        --pause_;
    } else {
        MoveInMenu(row);
        // A gesture in progress continues on the very next turn; a finished move is followed by 6
        // idle frames.
        pause_ = menu_.busy() ? 0 : kMenuPauseFrames;
    }
    return Step();
}

void GameBot::MoveInMenu(BalanceTable::Row& row) {
    // A gesture spans several frames, and no new move may be chosen until it ends.
    if (menu_.busy()) {
        menu_.ContinueGesture();
        return;
    }
    // After enough attempts at this level, the menu bot is told that it is stuck and can choose
    // differently.
    const bool stuck = row.attempts >= kStuckAttempts;
    switch (menu_.Next(stuck)) {
        case MenuBot::Move::Tutorial:
        case MenuBot::Move::Upgrade:
        case MenuBot::Move::AddBall:
        case MenuBot::Move::Slot:
        case MenuBot::Move::NextLevel:
            // Merging and starting a level are moves too, but do not count as purchases.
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
        // Only a loss is noted here. After a win the coins and upgrades are already reset, so the
        // row keeps the values from the last frame of play.
        Note(row);
    }
}

void GameBot::Note(BalanceTable::Row& row) {
    row.coinsAfter = Coins();
    row.upgrades = MenuBot::UpgradeLevels();
}

GameBot::Turn GameBot::Step() {
    return runner_.StepFrame() ? Turn::Played : Turn::Quit;
}

Stage GameBot::CurrentStage() {
    LevelContext& level = contexts_.level();
    // Before a stage exists, the game is treated as being in the menu.
    return level.hasLevelStage() ? level.levelStage().Stage : Stage::MainMenu;
}

std::int32_t GameBot::Coins() {
    DataContext& data = contexts_.data();
    return data.hasCurrency() ? data.currency().Count : 0;
}
