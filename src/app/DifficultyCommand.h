#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/DifficultyRun.h"

// `popcascade difficulty`: plays each level at each tier with bots of every
// skill over a number of seeds, spread over worker processes, and reports how
// hard each level is (a table on the terminal, JSON with a report file).
class DifficultyCommand {
  public:
    // The four upgrades together at a few levels, and each one raised alone above the middle.
    static constexpr std::string_view kDefaultTiers = "0,2,4,6,6/4/4/4,4/6/4/4,4/4/6/4,4/4/4/6";
    static constexpr int kDefaultSeeds = 8;
    static constexpr int kMostSeeds = 10000;

    struct Request {
        std::vector<std::filesystem::path> files;  // none: the shipped levels in their order
        std::vector<DifficultyRun::Tier> tiers;    // none: kDefaultTiers
        int seeds = kDefaultSeeds;
        std::uint32_t firstSeed = 1;
        int jobs = 0;  // worker processes; 0 for one per core
        std::optional<std::filesystem::path> report;
    };

    DifficultyCommand() = delete;

    // "N" (all four upgrades at N) or "m/b/s/l", comma-separated; nothing, with the
    // problem in `error`, for a wrong text.
    [[nodiscard]] static std::optional<std::vector<DifficultyRun::Tier>> ParseTiers(std::string_view text,
                                                                                    std::string& error);

    // Answers the exit status: 0 done, 1 a worker or the report failed, 2 a bad level file or tier.
    // Progress goes to `progress`: a bar when it is a terminal, else a line per finished run.
    [[nodiscard]] static int Run(const Request& request, const std::filesystem::path& assets,
                                 std::ostream& out, std::ostream& progress, bool progressIsTerminal);
};
