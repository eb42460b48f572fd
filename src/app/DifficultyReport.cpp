/*
 * Collects the outcomes of bot runs and turns them into averages and medians, as JSON or as text
 * tables. Add files an outcome in the slot for its level, tier and skill. Of reads that slot back
 * and works out the figures afresh on each call, so results may be added in whatever order they
 * arrive. ToJson and Print both draw on Of and so show the same numbers; they should run once the
 * outcomes are in, since a slot without runs reads as zeros.
 */
#include "app/DifficultyReport.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <utility>

#include "engine/backends/headless/HeadlessBackend.h"

namespace {

constexpr std::array kSkills{BotSkill::Random, BotSkill::Aimed, BotSkill::Expert};

// Takes its own copy because nth_element reorders the values. For an even count it averages the
// two middle ones: {4, 1, 3, 2} has middle index 2, which holds 3 after the partition; the largest
// value before it is 2, so the answer is 2.5.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
    const double upper = values[middle];
    if (values.size() % 2 == 1) {
        return upper;
    }
    // nth_element leaves nothing larger than `upper` in front of it, but in no order, so the lower
    // middle value has to be searched for.
    return (upper + *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle))) /
           2.0;
}

std::string TierText(const DifficultyRun::Tier& tier) {
    return std::to_string(tier[0]) + "/" + std::to_string(tier[1]) + "/" + std::to_string(tier[2]) + "/" +
           std::to_string(tier[3]);
}

}  // namespace

// The size of runs_ comes from the members, not the parameters, which have been moved from by
// then. This relies on files_ and tiers_ being declared before runs_.
DifficultyReport::DifficultyReport(std::vector<std::string> files, std::vector<DifficultyRun::Tier> tiers,
                                   int seeds)
    : files_(std::move(files)),
      tiers_(std::move(tiers)),
      seeds_(seeds),
      runs_(files_.size() * tiers_.size() * kSkillCount) {}

void DifficultyReport::Add(std::size_t level, std::size_t tier, BotSkill skill,
                           const DifficultyRun::Outcome& outcome, std::int32_t balls) {
    const auto skill_index = static_cast<std::size_t>(skill);
    // Three dimensions laid flat, with skill changing fastest. With 5 tiers, level 1, tier 2 and
    // skill 1 land in slot (1 * 5 + 2) * 3 + 1 = 22. RunsOf must use the same formula, and the
    // indices are not range-checked.
    runs_[(level * tiers_.size() + tier) * kSkillCount + skill_index].push_back({outcome, balls});
}

const std::vector<DifficultyReport::Run>& DifficultyReport::RunsOf(std::size_t level, std::size_t tier,
                                                                   BotSkill skill) const {
    return runs_[(level * tiers_.size() + tier) * kSkillCount + static_cast<std::size_t>(skill)];
}

DifficultyReport::Figures DifficultyReport::Of(std::size_t level, std::size_t tier, BotSkill skill) const {
    const std::vector<Run>& runs = RunsOf(level, tier, skill);
    Figures figures;
    // Leaves the figures at zero and keeps the averages below from dividing by zero.
    if (runs.empty()) {
        return figures;
    }
    std::vector<double> seconds;
    double wins = 0.0;
    double coins = 0.0;
    double collected = 0.0;
    for (const Run& run : runs) {
        wins += run.outcome.won ? 1.0 : 0.0;
        // Frames become seconds at the headless backend's fixed frame length, so the figure is
        // game time and does not depend on how fast the machine ran.
        seconds.push_back(static_cast<double>(run.outcome.frames) * engine::HeadlessBackend::kFrameSeconds);
        coins += static_cast<double>(run.outcome.coins);
        // Each run counts equally, whatever its ball count: 10 left of 40 gives 0.75. A level
        // without balls counts as fully collected, which also avoids a division by zero.
        collected += run.balls > 0 ? 1.0 - static_cast<double>(run.outcome.ballsLeft) / run.balls : 1.0;
    }
    const auto count = static_cast<double>(runs.size());
    figures.winRate = wins / count;
    figures.medianAttemptSeconds = Median(std::move(seconds));
    figures.coinsPerAttempt = coins / count;
    figures.collectedFraction = collected / count;
    return figures;
}

nlohmann::ordered_json DifficultyReport::ToJson() const {
    // Made an array explicitly, so that an empty list is written as [] and not as null.
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (std::size_t level = 0; level < files_.size(); ++level) {
        nlohmann::ordered_json tiers = nlohmann::ordered_json::array();
        for (std::size_t tier = 0; tier < tiers_.size(); ++tier) {
            nlohmann::ordered_json skills = nlohmann::ordered_json::object();
            for (const BotSkill skill : kSkills) {
                const Figures figures = Of(level, tier, skill);
                skills[std::string(BotSkills::Name(skill))] = {
                    {"winRate", figures.winRate},
                    {"medianAttemptSeconds", figures.medianAttemptSeconds},
                    {"coinsPerAttempt", figures.coinsPerAttempt},
                    {"collectedFraction", figures.collectedFraction},
                };
            }
            tiers.push_back({{"tier", tiers_[tier]}, {"skills", skills}});
        }
        levels.push_back({{"file", files_[level]}, {"tiers", tiers}});
    }
    return {{"seeds", seeds_}, {"levels", levels}};
}

void DifficultyReport::Print(std::ostream& out) const {
    for (std::size_t tier = 0; tier < tiers_.size(); ++tier) {
        out << "tier " << TierText(tiers_[tier]) << " (multiplier/ball count/pop size/pop lifetime), "
            << seeds_ << " seeds; each column random aimed expert\n";
        out << "level                  win %            median s            coins/attempt           "
               "collected %\n";
        for (std::size_t level = 0; level < files_.size(); ++level) {
            // Indexed by the skill's numeric value, as the slots are; the columns below follow
            // that order and must agree with the heading.
            std::array<Figures, kSkillCount> figures{};
            for (const BotSkill skill : kSkills) {
                figures[static_cast<std::size_t>(skill)] = Of(level, tier, skill);
            }
            char line[256];
            // The name is padded or cut to 16 characters to keep the columns aligned, and snprintf
            // stops at the buffer's end. Rates are fractions until here: 0.75 prints as 75.
            std::snprintf(
                line, sizeof line,
                "%-16.16s %4.0f %4.0f %4.0f   %5.1f %5.1f %5.1f   %7.0f %7.0f %7.0f   %4.0f %4.0f %4.0f\n",
                std::filesystem::path(files_[level]).filename().string().c_str(), figures[0].winRate * 100,
                figures[1].winRate * 100, figures[2].winRate * 100, figures[0].medianAttemptSeconds,
                figures[1].medianAttemptSeconds, figures[2].medianAttemptSeconds, figures[0].coinsPerAttempt,
                figures[1].coinsPerAttempt, figures[2].coinsPerAttempt, figures[0].collectedFraction * 100,
                figures[1].collectedFraction * 100, figures[2].collectedFraction * 100);
            out << line;
        }
        out << "\n";
    }
}
