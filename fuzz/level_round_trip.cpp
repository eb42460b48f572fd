// Any bytes opened in the level editor: what could be read comes back with its problems
// and never crashes; a layout read without a problem is written as the loader reads it
// back (the same layout) and written again as the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "InputFile.h"
#include "config/ConfigLoader.h"
#include "editor/LayoutFile.h"
#include "editor/LevelWriter.h"

namespace {

bool AnyProblem(const std::vector<LayoutValidation::Finding>& findings) {
    for (const auto& finding : findings) {
        if (finding.problem) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& file = InputFile("level.json");
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const LayoutFile::Opened opened = LayoutFile::Open(file);
    const std::string text = LevelWriter::ToText(opened.layout);
    if (AnyProblem(opened.findings)) {
        return 0;
    }
    const auto again = ConfigLoader::ReadLevelConfig(nlohmann::json::parse(text), "written");
    if (!again.problems.empty() || Layout::From(*again.level) != opened.layout ||
        LevelWriter::ToText(Layout::From(*again.level)) != text) {
        std::abort();
    }
    return 0;
}
