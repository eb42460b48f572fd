/*
 * Gathers one row of figures for each stretch of play on a level and gives them out as a text
 * table or as JSON. Level hands out a row by reference for the caller to fill in; Print and ToJson
 * read the rows in the order they were begun.
 */
#include "app/BalanceTable.h"

#include <cstdio>
#include <ostream>

// Only the last row is compared, so playing levels 1, 2, 1 gives three rows. The coins count only
// when a row is begun, and the reference holds until the next row is added, which may move the
// vector's storage.
BalanceTable::Row& BalanceTable::Level(std::int32_t level, std::int32_t coins) {
    if (rows_.empty() || rows_.back().level != level) {
        Row row;
        row.level = level;
        row.coinsBefore = coins;
        row.coinsAfter = coins;
        rows_.push_back(row);
    }
    return rows_.back();
}

void BalanceTable::Print(std::ostream& out) const {
    out << "level attempts wins coins-before coins-after purchases upgrades(m,b,s,t) frames\n";
    for (const Row& row : rows_) {
        char line[160];
        // Both texts for bought are seven characters wide, which keeps the frames column in line.
        std::snprintf(line, sizeof line, "%5d %8d %4d %12d %11d %9d %5d,%d,%d,%d%s %8lld\n", row.level,
                      row.attempts, row.wins, row.coinsBefore, row.coinsAfter, row.purchases, row.upgrades[0],
                      row.upgrades[1], row.upgrades[2], row.upgrades[3], row.bought ? " bought" : "       ",
                      static_cast<long long>(row.frames));
        out << line;
    }
}

nlohmann::ordered_json BalanceTable::ToJson() const {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const Row& row : rows_) {
        nlohmann::ordered_json entry;
        entry["level"] = row.level;
        entry["attempts"] = row.attempts;
        entry["wins"] = row.wins;
        entry["boughtNextLevel"] = row.bought;
        entry["coinsBefore"] = row.coinsBefore;
        entry["coinsAfter"] = row.coinsAfter;
        entry["purchases"] = row.purchases;
        entry["upgrades"] = {{"multiplier", row.upgrades[0]},
                             {"ballCount", row.upgrades[1]},
                             {"popSize", row.upgrades[2]},
                             {"popTime", row.upgrades[3]}};
        entry["frames"] = row.frames;
        entry["playFrames"] = row.playFrames;
        levels.push_back(entry);
    }
    return levels;
}
