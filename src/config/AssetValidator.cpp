#include "config/AssetValidator.h"

#include "config/ConfigLoader.h"

namespace {

std::vector<std::string> ProblemsOf(const std::filesystem::path& file,
                                    const std::filesystem::path& assetsRoot) {
    JsonFields fields(file.string());
    const auto document = ConfigLoader::ReadJson(file, fields);
    if (!document) {
        return fields.TakeProblems();
    }
    switch (ConfigLoader::KindOf(*document)) {
        case ConfigLoader::Kind::Game:
            return ConfigLoader::LoadGameConfig(file).problems();
        case ConfigLoader::Kind::LevelSet:
            return ConfigLoader::LoadLevelSetConfig(file, assetsRoot).problems();
        case ConfigLoader::Kind::Level:
            return ConfigLoader::LoadLevelConfig(file).problems();
    }
    return {};
}

}  // namespace

int AssetValidator::Run(const std::vector<std::filesystem::path>& files,
                        const std::filesystem::path& assetsRoot, std::ostream& out) {
    auto checked = files;
    if (checked.empty()) {
        checked = {assetsRoot / "config" / "game.json", assetsRoot / "levels" / "levelset.json"};
    }
    std::size_t problem_count = 0;
    std::size_t bad_files = 0;
    for (const auto& file : checked) {
        const auto problems = ProblemsOf(file, assetsRoot);
        for (const auto& problem : problems) {
            out << problem << '\n';
        }
        problem_count += problems.size();
        bad_files += problems.empty() ? 0 : 1;
    }
    out << "validate: " << checked.size() << (checked.size() == 1 ? " file" : " files") << " checked, ";
    if (problem_count == 0) {
        out << "no problems\n";
        return Valid;
    }
    out << problem_count << (problem_count == 1 ? " problem" : " problems") << " in " << bad_files
        << (bad_files == 1 ? " file\n" : " files\n");
    return Invalid;
}
