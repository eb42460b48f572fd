#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/BotSkill.h"
#include "app/DifficultyRun.h"

// The outcomes of every run of a difficulty measurement, by level, tier and
// skill, and the figures drawn from them: how often a skill wins, the median
// length of an attempt, the coins it brings and the share of balls collected.
class DifficultyReport {
  public:
    static constexpr int kSkillCount = 3;

    struct Figures {
        double winRate = 0.0;
        double medianAttemptSeconds = 0.0;
        double coinsPerAttempt = 0.0;
        double collectedFraction = 0.0;
    };

    // Levels by their file names; runs of every tier and skill on each, `seeds` apiece.
    DifficultyReport(std::vector<std::string> files, std::vector<DifficultyRun::Tier> tiers, int seeds);

    // The outcome of one run, on a level that spawned `balls` balls.
    void Add(std::size_t level, std::size_t tier, BotSkill skill, const DifficultyRun::Outcome& outcome,
             std::int32_t balls);

    [[nodiscard]] Figures Of(std::size_t level, std::size_t tier, BotSkill skill) const;

    // {"seeds": N, "levels": [{"file", "tiers": [{"tier": [m, b, s, l], "skills": {...}}]}]}
    [[nodiscard]] nlohmann::ordered_json ToJson() const;
    // A table per tier, a line per level.
    void Print(std::ostream& out) const;

  private:
    struct Run {
        DifficultyRun::Outcome outcome;
        std::int32_t balls = 0;
    };

    [[nodiscard]] const std::vector<Run>& RunsOf(std::size_t level, std::size_t tier, BotSkill skill) const;

    std::vector<std::string> files_;
    std::vector<DifficultyRun::Tier> tiers_;
    int seeds_;
    // By level, then tier, then skill.
    std::vector<std::vector<Run>> runs_;
};
