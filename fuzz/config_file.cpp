// Any bytes as a configuration file: the loaders must refuse what they cannot use
// with problems, never crash, hang or exhaust memory.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/AssetValidator.h"
#include "config/ConfigLoader.h"

namespace {

// One file per fuzzing process, rewritten for every input.
const std::filesystem::path& InputFile() {
    static const std::filesystem::path file = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "pc-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return std::filesystem::path(pattern) / "input.json";
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& file = InputFile();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    (void)ConfigLoader::LoadGameConfig(file);
    (void)ConfigLoader::LoadLevelConfig(file);
    // Level files it names must lie beside it, in the same throwaway folder.
    (void)ConfigLoader::LoadLevelSetConfig(file, file.parent_path());
    return 0;
}
