/*
 * Measures how hard levels are by having bots play them many times and summing up the results. Run
 * loads the levels, checks the upgrade tiers and gives WorkerProcesses one numbered run for every
 * mix of level, tier, skill and seed. Locate turns a number back into its mix, both when the run
 * is played and when its outcome is added to the report. Outcomes come back as encoded text and
 * wait in a vector by number until the runs are done. Messages go to the progress stream, the
 * printed report to out.
 */
#include "app/DifficultyCommand.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <memory>
#include <ostream>
#include <thread>

#include "app/DifficultyReport.h"
#include "app/WorkerProcesses.h"
#include "config/ConfigLoader.h"
#include "config/GameFormulas.h"
#include "config/IGameConfig.h"
#include "config/ScriptableGameConfig.h"
#include "config/ScriptableLevelSetConfig.h"
#include "core/GameData.h"

namespace {

// Exit codes: 1 when the workers, an answer or the report file fails, 2 when the levels or tiers
// are refused before a run starts.
constexpr int kPlatformFailed = 1;
constexpr int kBadInput = 2;
constexpr int kSkillCount = DifficultyReport::kSkillCount;
constexpr int kBarWidth = 40;

// Each level with the shipped configuration, as the first level of a set of its own.
struct Level {
    std::string file;
    std::unique_ptr<GameData> data;
};

bool LoadLevels(const DifficultyCommand::Request& request, const std::filesystem::path& assets,
                std::vector<Level>& levels, std::ostream& out) {
    std::vector<std::filesystem::path> files = request.files;
    // Without files of its own the request takes those of the shipped level set, which is loaded
    // here only for their paths.
    if (files.empty()) {
        auto set = ConfigLoader::LoadLevelSetConfig(assets / GameData::kLevelSetFile, assets, &files);
        if (!set.ok()) {
            out << "popcascade: " << set.message() << "\n";
            return false;
        }
    }
    for (const std::filesystem::path& file : files) {
        auto level = ConfigLoader::LoadLevelConfig(file);
        if (!level.ok()) {
            out << "popcascade: " << level.message() << "\n";
            return false;
        }
        // Loaded anew for each file, because the level set inside is replaced below by one that
        // holds this level alone.
        auto data = std::make_unique<GameData>();
        if (const engine::Status loaded = data->Load(assets); !loaded.ok()) {
            out << "popcascade: " << loaded.message() << "\n";
            return false;
        }
        std::vector<std::unique_ptr<ScriptableLevelConfig>> only;
        only.push_back(level.Take());
        data->levelSet().LevelConfigs(std::move(only));
        levels.push_back({file.string(), std::move(data)});
    }
    return true;
}

// A tier past an upgrade's top level plays values the game never shows.
std::string TierProblem(const IGameConfig& config, const DifficultyRun::Tier& tier) {
    // Upgrade levels count from 0, so a maximum of 10 makes 9 the top. These values, kNames and
    // the tier must keep the same order.
    const std::array<std::int32_t, 4> tops{config.MultiplierMaxLevel() - 1, config.BallCountMaxLevel() - 1,
                                           config.PopSizeMaxLevel() - 1, config.PopTimeMaxLevel() - 1};
    constexpr std::array<const char*, 4> kNames{"multiplier", "ball count", "pop size", "pop lifetime"};
    for (std::size_t upgrade = 0; upgrade < tier.size(); ++upgrade) {
        if (tier[upgrade] > tops[upgrade]) {
            return std::string("--tiers: ") + kNames[upgrade] + " level " + std::to_string(tier[upgrade]) +
                   " is past its top level " + std::to_string(tops[upgrade]);
        }
    }
    return {};
}

void ShowProgress(std::ostream& progress, bool terminal, std::size_t done, std::size_t total) {
    // Without a terminal each step is a line of its own; with one, the carriage return below
    // redraws the same line until the last run ends it.
    if (!terminal) {
        progress << "progress " << done << "/" << total << "\n" << std::flush;
        return;
    }
    // With 3 of 8 runs done, 3 * 40 / 8 gives 15 marks and leaves 25 dots. The lower bound of 1
    // avoids a division by zero.
    const auto filled = static_cast<int>(done * kBarWidth / std::max<std::size_t>(total, 1));
    progress << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
             << std::string(static_cast<std::size_t>(kBarWidth - filled), '.') << "] " << done << "/" << total
             << (done == total ? "\n" : "") << std::flush;
}

// Every run's place: level, tier, skill and seed, the seed counting fastest.
struct RunIndex {
    std::size_t level;
    std::size_t tier;
    BotSkill skill;
    std::uint32_t seed;
};

// Takes the number apart like digits, the seed first. With 10 seeds from 1, 3 skills and 2 tiers,
// number 47 gives seed 1 + 7 = 8 and leaves 4; 4 gives skill 1 (aimed) and leaves 1; 1 gives tier
// 1 and level 0. Neither seeds nor tiers may be zero, since both divide.
RunIndex Locate(std::size_t index, const DifficultyCommand::Request& request, std::size_t tiers) {
    const auto seeds = static_cast<std::size_t>(request.seeds);
    RunIndex run{};
    run.seed = request.firstSeed + static_cast<std::uint32_t>(index % seeds);
    index /= seeds;
    // Needs BotSkill's values to run from 0 without gaps.
    run.skill = static_cast<BotSkill>(index % kSkillCount);
    index /= kSkillCount;
    run.tier = index % tiers;
    run.level = index / tiers;
    return run;
}

}  // namespace

// Reads tiers separated by commas: "3,5/0/2/1" gives 3/3/3/3 and 5/0/2/1. An empty text or a comma
// at the end leaves an empty number, which is refused. The error is set only when nothing is
// returned.
std::optional<std::vector<DifficultyRun::Tier>> DifficultyCommand::ParseTiers(std::string_view text,
                                                                              std::string& error) {
    std::vector<DifficultyRun::Tier> tiers;
    while (true) {
        const std::string_view item = text.substr(0, text.find(','));
        std::vector<std::int32_t> numbers;
        for (std::string_view rest = item;;) {
            const std::string_view number = rest.substr(0, rest.find('/'));
            std::int32_t value = 0;
            const auto [end, problem] = std::from_chars(number.data(), number.data() + number.size(), value);
            // from_chars stops at the first character that is no digit, so the end is checked as
            // well: "3x" is refused, not read as 3.
            if (number.empty() || problem != std::errc() || end != number.data() + number.size() ||
                value < 0 || value >= ConfigLoader::MaxUpgradeLevels) {
                error = "--tiers: \"" + std::string(item) +
                        "\" is not a tier (an upgrade level N from 0 to 999, or four joined by /)";
                return std::nullopt;
            }
            numbers.push_back(value);
            // Equal sizes mean that no slash was found and this was the last number; the comma
            // loop ends the same way.
            if (number.size() == rest.size()) {
                break;
            }
            rest.remove_prefix(number.size() + 1);
        }
        if (numbers.size() == 1) {
            tiers.push_back({numbers[0], numbers[0], numbers[0], numbers[0]});
        } else if (numbers.size() == 4) {
            tiers.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
        } else {
            error = "--tiers: \"" + std::string(item) + "\" names " + std::to_string(numbers.size()) +
                    " upgrade levels, not one or four";
            return std::nullopt;
        }
        if (item.size() == text.size()) {
            return tiers;
        }
        text.remove_prefix(item.size() + 1);
    }
}

int DifficultyCommand::Run(const Request& given, const std::filesystem::path& assets, std::ostream& out,
                           std::ostream& progress, bool progressIsTerminal) {
    Request request = given;
    if (request.tiers.empty()) {
        std::string unused;
        // The default goes through the same parser, so it must be a text that ParseTiers accepts.
        request.tiers = *ParseTiers(kDefaultTiers, unused);
    }
    std::vector<Level> levels;
    if (!LoadLevels(request, assets, levels, progress)) {
        return kBadInput;
    }
    // The first level's configuration stands for all, as each was loaded from the same assets.
    const IGameConfig& config = levels.front().data->gameConfig();
    for (const DifficultyRun::Tier& tier : request.tiers) {
        if (const std::string problem = TierProblem(config, tier); !problem.empty()) {
            progress << "popcascade: " << problem << "\n";
            return kBadInput;
        }
    }

    std::vector<std::string> files;
    files.reserve(levels.size());
    for (const Level& level : levels) {
        files.push_back(level.file);
    }
    const std::size_t total =
        levels.size() * request.tiers.size() * kSkillCount * static_cast<std::size_t>(request.seeds);
    // hardware_concurrency may answer 0 when it cannot tell, hence at least 1.
    const int jobs =
        request.jobs > 0 ? request.jobs : static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    // Kept by run and added in run order, so the figures do not depend on which worker finished first.
    std::vector<std::optional<DifficultyRun::Outcome>> outcomes(total);
    std::size_t done = 0;
    const engine::Status ran = WorkerProcesses::Run(
        total, jobs,
        [&](std::size_t index) {
            const RunIndex run = Locate(index, request, request.tiers.size());
            return DifficultyRun::Play(*levels[run.level].data, request.tiers[run.tier], run.skill, run.seed)
                .Encode();
        },
        [&](std::size_t index, std::string_view answer) {
            if (index < total) {
                outcomes[index] = DifficultyRun::Outcome::Decode(answer);
            }
            ShowProgress(progress, progressIsTerminal, ++done, total);
        });
    if (!ran.ok()) {
        progress << "popcascade: " << ran.message() << "\n";
        return kPlatformFailed;
    }
    DifficultyReport report(files, request.tiers, request.seeds);
    for (std::size_t index = 0; index < total; ++index) {
        // One run without a readable outcome gives up the whole report, rather than building it
        // with a gap.
        if (!outcomes[index]) {
            progress << "popcascade: a worker process answered run " << index
                     << " with a line it cannot read\n";
            return kPlatformFailed;
        }
        const RunIndex run = Locate(index, request, request.tiers.size());
        // Entry 1 of a tier is the ball count's upgrade level, so the number of balls depends on
        // the tier alone.
        const std::int32_t balls =
            GameFormulas::SpawnedBallCount(GameFormulas::BallCount(config, request.tiers[run.tier][1]));
        report.Add(run.level, run.tier, run.skill, *outcomes[index], balls);
    }
    // Printed before the file is written, so the table is out even when the file fails.
    report.Print(out);
    if (request.report) {
        std::ofstream file(*request.report);
        file << report.ToJson().dump(2) << "\n";
        if (!file) {
            progress << "popcascade: cannot write the report " << request.report->string() << "\n";
            return kPlatformFailed;
        }
    }
    return 0;
}
