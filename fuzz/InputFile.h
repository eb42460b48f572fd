#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The file a target hands its input to the loaders in: one per fuzzing process, in a
// folder of its own, rewritten for every input.
inline const std::filesystem::path& InputFile(const char* name) {
    static const std::filesystem::path file = [name] {
        std::string pattern = (std::filesystem::temp_directory_path() / "pc-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return std::filesystem::path(pattern) / name;
    }();
    return file;
}
