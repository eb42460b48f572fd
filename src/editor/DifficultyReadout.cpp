/*
 * Runs the difficulty command on a layout as a child process and turns its JSON report into win
 * rates and other figures per upgrade tier. Start writes the layout to a file and launches the
 * child; Poll, called repeatedly while the state is Running, follows the progress lines and, once
 * the child has ended, reads the report. A run ends as Done with tiers filled or as Failed with a
 * message and no tiers.
 */
#include "editor/DifficultyReadout.h"

#include <charconv>

#include "config/ConfigLoader.h"
#include "editor/LevelWriter.h"

namespace {

// Integers count as numbers too, so a 1 reads as 1.0. A missing key or another type answers false
// and leaves the value untouched.
bool Number(const nlohmann::json& object, const char* key, double& value) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number()) {
        return false;
    }
    value = found->get<double>();
    return true;
}

}  // namespace

engine::Status DifficultyReadout::Start(const std::filesystem::path& executable, const Layout& layout,
                                        const std::string& tiers, int seeds,
                                        const std::filesystem::path& folder) {
    Cancel();
    const std::filesystem::path level = folder / "difficulty-level.json";
    report_ = folder / "difficulty-report.json";
    std::error_code ignored;
    // Without the removal, a child that ends with status 0 but writes nothing would have an
    // earlier run's report read as its own. A first run has no file to remove, so the error is
    // ignored.
    std::filesystem::remove(report_, ignored);
    if (engine::Status written = LevelWriter::Write(layout, level); !written.ok()) {
        return written;
    }
    const std::vector<std::string> arguments = {
        executable.string(), "difficulty",          level.string(), "--tiers",       tiers,
        "--seeds",           std::to_string(seeds), "--report",     report_.string()};
    if (engine::Status started = engine::ChildProcess::Start(arguments, child_); !started.ok()) {
        return started;
    }
    // Reset only once the child runs: when Start fails earlier, the tiers and message of the last
    // run stay.
    state_ = State::Running;
    seeds_ = seeds;
    done_ = 0;
    total_ = 0;
    tiers_.clear();
    message_.clear();
    lastLine_.clear();
    return engine::Status::Ok();
}

void DifficultyReadout::Poll() {
    if (state_ != State::Running) {
        return;
    }
    for (const std::string& line : child_->TakeLines()) {
        if (const auto progress = Progress(line)) {
            done_ = progress->first;
            total_ = progress->second;
        } else if (!line.empty()) {
            // Kept as the likely reason to show should the command fail.
            lastLine_ = line;
        }
    }
    // Asked after the lines are taken, so output that arrives between the two calls is left for
    // the second loop.
    const auto status = child_->Finished();
    if (!status) {
        return;
    }
    // Lines written just before the end.
    for (const std::string& line : child_->TakeLines()) {
        if (!Progress(line) && !line.empty()) {
            lastLine_ = line;
        }
    }
    child_.reset();
    if (*status != 0) {
        Fail("the difficulty command ended with status " + std::to_string(*status) +
             (lastLine_.empty() ? "" : ": " + lastLine_));
        return;
    }
    JsonFields fields(report_.string());
    const auto report = ConfigLoader::ReadJson(report_, fields);
    if (!report) {
        Fail(fields.problems().front());
        return;
    }
    if (engine::Status read = ReadReport(*report, tiers_); !read.ok()) {
        Fail(report_.string() + ": " + read.message());
        return;
    }
    state_ = State::Done;
}

// A run that is Done or Failed keeps its state and results; only a Running one goes back to Idle.
void DifficultyReadout::Cancel() {
    child_.reset();
    if (state_ == State::Running) {
        state_ = State::Idle;
    }
}

void DifficultyReadout::Fail(std::string message) {
    state_ = State::Failed;
    message_ = std::move(message);
    tiers_.clear();
}

// Accepts exactly "progress 3/12", which gives {3, 12}. Text after the total, a negative count or
// a done above the total ("progress 5/3") makes it an ordinary line. "progress 0/0" passes, so the
// total may be zero.
std::optional<std::pair<int, int>> DifficultyReadout::Progress(const std::string& line) {
    constexpr std::string_view head = "progress ";
    if (!line.starts_with(head)) {
        return std::nullopt;
    }
    const char* at = line.data() + head.size();
    const char* end = line.data() + line.size();
    int done = 0;
    int total = 0;
    auto read = std::from_chars(at, end, done);
    if (read.ec != std::errc() || read.ptr == end || *read.ptr != '/') {
        return std::nullopt;
    }
    read = std::from_chars(read.ptr + 1, end, total);
    if (read.ec != std::errc() || read.ptr != end || done < 0 || total < done) {
        return std::nullopt;
    }
    return std::pair{done, total};
}

// Reads the first level only, as Start hands the command a single one. On an error the tiers read
// so far stay in the list; Poll clears them through Fail.
engine::Status DifficultyReadout::ReadReport(const nlohmann::json& report, std::vector<Tier>& tiers) {
    tiers.clear();
    const auto levels = report.is_object() ? report.find("levels") : report.end();
    // The order matters: each test guards the lookups after it, and a report that is no object
    // stops at the first.
    if (!report.is_object() || levels == report.end() || !levels->is_array() || levels->empty() ||
        !levels->front().is_object() || !levels->front().contains("tiers") ||
        !levels->front()["tiers"].is_array()) {
        return engine::Status::Error("expected {\"levels\": [{\"tiers\": [...]}]}");
    }
    for (const nlohmann::json& entry : levels->front()["tiers"]) {
        Tier tier;
        const auto levels_of = entry.is_object() ? entry.find("tier") : entry.end();
        if (!entry.is_object() || levels_of == entry.end() || !levels_of->is_array() ||
            levels_of->size() != 4 || !entry.contains("skills") || !entry["skills"].is_object()) {
            return engine::Status::Error("expected each tier as {\"tier\": [m, b, s, l], \"skills\": {...}}");
        }
        for (std::size_t i = 0; i < 4; ++i) {
            const nlohmann::json& level = (*levels_of)[i];
            // The range is checked in 64 bits before narrowing; otherwise 4294967297 would become
            // level 1. A fraction such as 2.0 is refused.
            if (!level.is_number_integer() || level.get<std::int64_t>() < 0 ||
                level.get<std::int64_t>() > ConfigLoader::MaxUpgradeLevels) {
                return engine::Status::Error("expected a tier of four upgrade levels from 0 to " +
                                             std::to_string(ConfigLoader::MaxUpgradeLevels));
            }
            tier.levels[i] = static_cast<std::int32_t>(level.get<std::int64_t>());
        }
        // A skill's place in SkillNames is also its place in the tier's skills. Skills under other
        // names are ignored.
        for (std::size_t s = 0; s < SkillNames.size(); ++s) {
            const auto skill = entry["skills"].find(SkillNames[s]);
            Skill& out = tier.skills[s];
            if (skill == entry["skills"].end() || !skill->is_object() ||
                !Number(*skill, "winRate", out.winRate) ||
                !Number(*skill, "medianAttemptSeconds", out.medianAttemptSeconds) ||
                !Number(*skill, "coinsPerAttempt", out.coinsPerAttempt) ||
                !Number(*skill, "collectedFraction", out.collectedFraction)) {
                return engine::Status::Error(std::string("expected the four figures of the skill \"") +
                                             SkillNames[s] + "\"");
            }
        }
        tiers.push_back(tier);
    }
    return engine::Status::Ok();
}
