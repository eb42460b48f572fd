#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "editor/Layout.h"
#include "engine/platform/ChildProcess.h"
#include "engine/platform/Status.h"

// How hard a layout is, found by the game's own difficulty command run in the
// background on a copy of it: the bots of three skills play it at a few upgrade tiers
// over several seeds. The editor polls it once a frame and never waits for it.
class DifficultyReadout {
  public:
    static constexpr std::array<const char*, 3> SkillNames = {"random", "aimed", "expert"};

    struct Skill {
        double winRate = 0.0;  // 0 to 1
        double medianAttemptSeconds = 0.0;
        double coinsPerAttempt = 0.0;
        double collectedFraction = 0.0;  // 0 to 1
    };
    struct Tier {
        std::array<std::int32_t, 4> levels{};  // multiplier, ball count, pop size, pop lifetime
        std::array<Skill, SkillNames.size()> skills{};
    };
    enum class State { Idle, Running, Done, Failed };

    // Runs `executable difficulty LEVEL --tiers TIERS --seeds SEEDS --report REPORT`, the
    // level and the report kept in `folder`. Fails (and stays idle) with the reason.
    [[nodiscard]] engine::Status Start(const std::filesystem::path& executable, const Layout& layout,
                                       const std::string& tiers, int seeds,
                                       const std::filesystem::path& folder);
    // Reads the progress so far; reads the report once the command has ended.
    void Poll();
    // Stops a run; what it found so far is dropped.
    void Cancel();

    [[nodiscard]] State state() const { return state_; }
    // Runs finished and runs in all, as the command reports them; 0 of 0 before the first.
    [[nodiscard]] int done() const { return done_; }
    [[nodiscard]] int total() const { return total_; }
    [[nodiscard]] const std::vector<Tier>& tiers() const { return tiers_; }
    // The seeds each level, tier and skill is played with in the latest run.
    [[nodiscard]] int seeds() const { return seeds_; }
    // Why a run failed.
    [[nodiscard]] const std::string& message() const { return message_; }

    // "progress DONE/TOTAL" as the command writes it, or nothing for any other line.
    [[nodiscard]] static std::optional<std::pair<int, int>> Progress(const std::string& line);
    // The tiers of the report's first level; a one-line reason when it is not one.
    [[nodiscard]] static engine::Status ReadReport(const nlohmann::json& report, std::vector<Tier>& tiers);

  private:
    void Fail(std::string message);

    std::unique_ptr<engine::ChildProcess> child_;
    std::filesystem::path report_;
    State state_ = State::Idle;
    int done_ = 0;
    int total_ = 0;
    int seeds_ = 0;
    std::vector<Tier> tiers_;
    std::string message_;
    std::string lastLine_;  // the command's last words, for a failure
};
