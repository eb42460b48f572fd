#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <vector>

#include <nlohmann/json.hpp>

// What the whole-game bot saw of each level it played: how often it tried and
// won, the coins it came with and left with, what it bought, the upgrades it
// had at the end and the frames it spent, in all and in play.
class BalanceTable {
  public:
    struct Row {
        std::int32_t level = 0;  // as the player counts: the first level is 1
        int attempts = 0;
        int wins = 0;
        bool bought = false;  // left by buying the next level instead of a win
        std::int32_t coinsBefore = 0;
        std::int32_t coinsAfter = 0;
        int purchases = 0;
        std::array<std::int32_t, 4> upgrades{};  // multiplier, ball count, pop size, pop time
        std::int64_t frames = 0;
        std::int64_t playFrames = 0;  // of them in play, attempts only
    };

    // The row of `level`, begun with the coins the player brings to it.
    Row& Level(std::int32_t level, std::int32_t coins);
    [[nodiscard]] const std::vector<Row>& rows() const { return rows_; }

    // One line a level, under a header.
    void Print(std::ostream& out) const;
    [[nodiscard]] nlohmann::ordered_json ToJson() const;

  private:
    std::vector<Row> rows_;
};
