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

    // All five must outlive the bot; contexts are the ones the game's systems use, and
    // `drops` places the pops in play.
    GameBot(GameRunner& runner, engine::HeadlessBackend& backend, engine::Engine& engine, Contexts& contexts,
            DropPolicy& drops);

    [[nodiscard]] Result Play(const Goal& goal);
    [[nodiscard]] const BalanceTable& table() const { return table_; }

  private:
    // Attempts after which buying the next level is fair play.
    static constexpr int kStuckAttempts = 9;

    // What one turn of the loop came to: a frame played, the menu after a claim
    // (a new row, no frame), the platform quit, or the end of the run.
    enum class Turn { Played, NextRow, Quit, Reached, OutOfAttempts };

    // One turn in the stage the game is in: a level played by the level bot, a
    // finish panel answered, or a move in the main menu.
    Turn PlayTurn(Stage stage, BalanceTable::Row& row, const Goal& goal);
    Turn InLevel(BalanceTable::Row& row, const Goal& goal);
    Turn OnPanel(Stage stage, BalanceTable::Row& row, const Goal& goal);
    Turn InMenu(BalanceTable::Row& row);
    void MoveInMenu(BalanceTable::Row& row);
    void Finish(BalanceTable::Row& row, bool won);
    // Keeps the coins and upgrade levels the player has now.
    void Note(BalanceTable::Row& row);
    // Runs one frame; answers Quit when the platform quit.
    Turn Step();
    [[nodiscard]] Stage CurrentStage();
    [[nodiscard]] std::int32_t Coins();

    GameRunner& runner_;
    engine::HeadlessBackend& backend_;
    engine::Engine& engine_;
    Contexts& contexts_;
    Bot levelBot_;
    MenuBot menu_;
    BalanceTable table_;
    std::int32_t level_ = 1;  // the level (counted from 1) the current row is about
    Stage previous_ = Stage::MainMenu;
    int pause_ = 0;  // frames to wait before the next press
    bool claimed_ = false;
};
