#pragma once

#include <cstdint>

#include "app/BalanceTable.h"
#include "app/Bot.h"
#include "app/MenuBot.h"
#include "ecs/catalogue/Stage.h"

// Plays the whole game as a player would, from whatever the store holds: the
// levels (with Bot), the level-complete and level-fail panels, and the main
// menu (with MenuBot) between them, until a level is completed or a budget runs out.
class GameBot {
  public:
    enum class Result { Reached, OutOfAttempts, OutOfFrames };

    struct Goal {
        std::int32_t untilLevel = 1;  // stop once this level (counted from 1) is completed
        int attemptsPerLevel = 12;    // give up on a level after this many tries
        std::int64_t frames = 0;      // and on the run after this many frames in all
    };

    // All four must outlive the bot; contexts are the ones the game's systems use.
    GameBot(GameRunner& runner, engine::HeadlessBackend& backend, engine::Engine& engine, Contexts& contexts);

    [[nodiscard]] Result Play(const Goal& goal);
    [[nodiscard]] const BalanceTable& table() const { return table_; }

  private:
    // Attempts after which buying the next level is fair play.
    static constexpr int kStuckAttempts = 9;

    void InMenu(BalanceTable::Row& row);
    void Finish(BalanceTable::Row& row, bool won);
    // Keeps the coins and upgrade levels the player has now.
    void Note(BalanceTable::Row& row);
    // Runs one frame; answers false when the platform quit.
    bool Step();
    [[nodiscard]] Stage CurrentStage();
    [[nodiscard]] std::int32_t Coins();

    GameRunner& runner_;
    engine::Engine& engine_;
    Contexts& contexts_;
    Bot level_;
    MenuBot menu_;
    BalanceTable table_;
    bool claimed_ = false;
    std::int64_t levelStart_ = 0;
};
