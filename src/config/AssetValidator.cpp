/*
 * Runs each given file through the ConfigLoader call that fits its content, drops the object built
 * and keeps the problem and warning lines. Run shares one list of files with Check, which a level
 * set extends with the levels it opened. Once everything is read, that list is reduced to distinct
 * files, and problem lines are matched back to them by their path prefix for the closing summary.
 */
#include "config/AssetValidator.h"

#include <algorithm>

#include "config/ConfigLoader.h"

namespace {

struct Findings {
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
};

// Serves failed loads as well as good ones, since a failure carries its warnings too.
template <typename T>
Findings FindingsOf(const LoadResult<T>& result) {
    return {result.problems(), result.warnings()};
}

// What is wrong with `file` and what is worth a warning, and the further files it made
// us read (a level set's levels).
Findings Check(const std::filesystem::path& file, const std::filesystem::path& assetsRoot,
               std::vector<std::filesystem::path>& alsoRead) {
    JsonFields fields(file.string());
    // This document only picks the loader, which then reads the file again and reports through its
    // own JsonFields.
    const auto document = ConfigLoader::ReadJson(file, fields);
    if (!document) {
        return {fields.TakeProblems(), {}};
    }
    switch (ConfigLoader::KindOf(*document)) {
        case ConfigLoader::Kind::Game:
            return FindingsOf(ConfigLoader::LoadGameConfig(file));
        case ConfigLoader::Kind::LevelSet:
            return FindingsOf(ConfigLoader::LoadLevelSetConfig(file, assetsRoot, &alsoRead));
        case ConfigLoader::Kind::Level:
            return FindingsOf(ConfigLoader::LoadLevelConfig(file));
    }
    return {};
}

// Zero takes the plural: 0 files, 1 file, 2 files.
std::string Counted(std::size_t count, const char* one) {
    return std::to_string(count) + " " + one + (count == 1 ? "" : "s");
}

// Every problem line begins with the file it is about.
bool About(const std::string& problem, const std::filesystem::path& file) {
    // The colon and space keep a path from claiming the lines of a longer one, such as a.json
    // those of a.json.bak.
    return problem.starts_with(file.string() + ": ");
}

}  // namespace

int AssetValidator::Run(const std::vector<std::filesystem::path>& files,
                        const std::filesystem::path& assetsRoot, std::ostream& out) {
    auto named = files;
    if (named.empty()) {
        named = {assetsRoot / "config" / "game.json", assetsRoot / "levels" / "levelset.json"};
    }
    std::vector<std::filesystem::path> read;
    std::vector<std::string> problems;
    std::size_t warnings = 0;
    for (const auto& file : named) {
        // Added ahead of Check, so a set stands before its levels and a file that cannot be read
        // still counts as checked.
        read.push_back(file);
        Findings found = Check(file, assetsRoot, read);
        for (std::string& problem : found.problems) {
            out << problem << '\n';
            problems.push_back(std::move(problem));
        }
        for (const std::string& warning : found.warnings) {
            out << warning << '\n';
        }
        warnings += found.warnings.size();
    }
    // A file named twice (by two sets, or by a set and the command line) counts once.
    std::vector<std::filesystem::path> distinct;
    std::vector<std::filesystem::path> bad;
    for (const auto& file : read) {
        std::error_code unknown;
        // Resolved paths make levels/a.json and levels/../levels/a.json one file. Problem lines
        // begin with the path as it was read, so the search below uses `file`, not `same`.
        const std::filesystem::path same = std::filesystem::weakly_canonical(file, unknown);
        if (std::find(distinct.begin(), distinct.end(), same) != distinct.end()) {
            continue;
        }
        distinct.push_back(same);
        if (std::any_of(problems.begin(), problems.end(),
                        [&](const std::string& problem) { return About(problem, file); })) {
            bad.push_back(file);
        }
    }
    read = std::move(distinct);
    out << "validate: " << Counted(read.size(), "file") << " checked, ";
    // Warnings never fail the run: the game plays what they point at.
    if (warnings > 0) {
        out << Counted(warnings, "warning") << " (played as they are), ";
    }
    if (problems.empty()) {
        out << "no problems\n";
        return Valid;
    }
    out << Counted(problems.size(), "problem") << " in " << Counted(bad.size(), "file") << ": ";
    for (std::size_t i = 0; i < bad.size(); ++i) {
        out << (i == 0 ? "" : ", ") << bad[i].string();
    }
    out << '\n';
    return Invalid;
}
