#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/platform/CommandLine.h"

namespace engine {

// What the player or a script asked for on the command line.
struct LaunchOptions {
    std::optional<std::filesystem::path> dataDir;    // --data-dir DIR
    std::optional<std::filesystem::path> assetsDir;  // --assets-dir DIR
    std::optional<std::uint32_t> seed;               // --seed N
    std::optional<std::int64_t> frames;              // --frames N: stop after N frames
    bool headless = false;                           // --headless
    bool dev = false;                                // --dev: development tools
    bool verbose = false;                            // --verbose: the libraries' own diagnostics too
    bool help = false;                               // --help
    bool version = false;                            // --version

    // Declares the standard options on `commandLine`, writing into this object,
    // which must outlive the parse. Add further options after this call.
    void Declare(CommandLine& commandLine);
};

}  // namespace engine
