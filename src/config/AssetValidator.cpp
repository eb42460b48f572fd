#include "config/AssetValidator.h"

#include <algorithm>

#include "config/ConfigLoader.h"

namespace {

// The problems of `file`, and the further files it made us read (a level set's levels).
std::vector<std::string> ProblemsOf(const std::filesystem::path& file,
                                    const std::filesystem::path& assetsRoot,
                                    std::vector<std::filesystem::path>& alsoRead) {
    JsonFields fields(file.string());
    const auto document = ConfigLoader::ReadJson(file, fields);
    if (!document) {
        return fields.TakeProblems();
    }
    switch (ConfigLoader::KindOf(*document)) {
        case ConfigLoader::Kind::Game:
            return ConfigLoader::LoadGameConfig(file).problems();
        case ConfigLoader::Kind::LevelSet:
            return ConfigLoader::LoadLevelSetConfig(file, assetsRoot, &alsoRead).problems();
        case ConfigLoader::Kind::Level:
            return ConfigLoader::LoadLevelConfig(file).problems();
    }
    return {};
}

// Every problem line begins with the file it is about.
bool About(const std::string& problem, const std::filesystem::path& file) {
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
    for (const auto& file : named) {
        read.push_back(file);
        for (std::string& problem : ProblemsOf(file, assetsRoot, read)) {
            out << problem << '\n';
            problems.push_back(std::move(problem));
        }
    }
    // A file named twice (by two sets, or by a set and the command line) counts once.
    std::vector<std::filesystem::path> distinct;
    std::vector<std::filesystem::path> bad;
    for (const auto& file : read) {
        std::error_code unknown;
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
    out << "validate: " << read.size() << (read.size() == 1 ? " file" : " files") << " checked, ";
    if (problems.empty()) {
        out << "no problems\n";
        return Valid;
    }
    out << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in " << bad.size()
        << (bad.size() == 1 ? " file: " : " files: ");
    for (std::size_t i = 0; i < bad.size(); ++i) {
        out << (i == 0 ? "" : ", ") << bad[i].string();
    }
    out << '\n';
    return Invalid;
}
