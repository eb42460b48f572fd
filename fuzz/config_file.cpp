// Any bytes as a configuration file: the loaders must refuse what they cannot use
// with problems, never crash, hang or exhaust memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "InputFile.h"
#include "config/AssetValidator.h"
#include "config/ConfigLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& file = InputFile("input.json");
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    (void)ConfigLoader::LoadGameConfig(file);
    (void)ConfigLoader::LoadLevelConfig(file);
    // Level files it names must lie beside it, in the same throwaway folder.
    (void)ConfigLoader::LoadLevelSetConfig(file, file.parent_path());
    return 0;
}
