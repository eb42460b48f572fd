/*
 * Opens a level file as a layout and saves a layout to one, reporting through findings or a
 * message. A file that cannot be read as JSON opens as an empty layout with the reasons as
 * findings. Saving checks the layout first and writes nothing if there are problems and no
 * consent; otherwise it writes the file and loads it again to tell whether the game accepts it.
 */
#include "editor/LayoutFile.h"

#include <algorithm>

#include "config/ConfigLoader.h"
#include "editor/LevelWriter.h"

namespace {

std::size_t ProblemCount(const std::vector<LayoutValidation::Finding>& findings) {
    return static_cast<std::size_t>(
        std::count_if(findings.begin(), findings.end(), [](const auto& finding) { return finding.problem; }));
}

}  // namespace

LayoutFile::Opened LayoutFile::Open(const std::filesystem::path& file) {
    const std::string name = file.string();
    JsonFields fields(name);
    const auto document = ConfigLoader::ReadJson(file, fields);
    if (!document) {
        return {Layout{}, LayoutValidation::Findings(fields.problems(), {}, name)};
    }
    const ConfigLoader::LevelReading read = ConfigLoader::ReadLevelConfig(*document, name);
    // Problems do not stop the opening: the layout that was read comes back together with them.
    return {Layout::From(*read.level), LayoutValidation::Findings(read.problems, read.warnings, name)};
}

LayoutFile::Saved LayoutFile::Save(const Layout& layout, const std::filesystem::path& file,
                                   bool despiteProblems) {
    const std::string name = file.string();
    const auto findings = LayoutValidation::Check(layout, name);
    if (const std::size_t problems = ProblemCount(findings); problems > 0 && !despiteProblems) {
        std::string message = "the game would refuse this layout (" + std::to_string(problems) +
                              (problems == 1 ? " problem" : " problems") + ": " +
                              std::find_if(findings.begin(), findings.end(),
                                           [](const auto& finding) { return finding.problem; })
                                  ->message +
                              ")";
        // With an error code, a file system error makes exists answer false instead of throwing,
        // and only the remark about replacing a level is left out.
        std::error_code unknown;
        if (std::filesystem::exists(file, unknown) && ConfigLoader::LoadLevelConfig(file).ok()) {
            message += "; saving replaces " + name + ", a level the game plays";
        }
        return {Saved::Outcome::NeedsConsent, message};
    }
    if (const engine::Status written = LevelWriter::Write(layout, file); !written.ok()) {
        return {Saved::Outcome::Failed, written.message()};
    }
    // Read back as the game reads it, so what was written is what it will play.
    const auto loaded = ConfigLoader::LoadLevelConfig(file);
    // The file is on disk by now, so the outcome stays Written and only the message tells of the
    // refusal.
    if (!loaded.ok()) {
        return {Saved::Outcome::Written, "saved " + name + ", which the game refuses: " + loaded.message()};
    }
    return {Saved::Outcome::Written, "saved " + name};
}
