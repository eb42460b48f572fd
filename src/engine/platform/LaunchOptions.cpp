/*
 * Turns command-line words into the fields of LaunchOptions. Declare registers each entry with a
 * handler that writes straight into this object when the command line is parsed. Handlers with a
 * value check it first and answer an error text, or an empty one to accept it.
 */
#include "engine/platform/LaunchOptions.h"

#include <charconv>
#include <string>

namespace engine {

namespace {

// Whole decimal numbers only: "12abc", "+3", " 4" and out-of-range values are refused.
template <typename Number>
std::optional<Number> ParseWhole(std::string_view text) {
    // from_chars stops at the first character it cannot use, so "12abc" gives 12 with `end` at the
    // "a", and only the comparison with the text's end refuses it. For a 32-bit unsigned Number,
    // 4294967296 sets `error` instead.
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The handler keeps a reference to `target`, so the optional must stay in place until parsing is
// over. Whether the folder exists is not checked here; Folders::Resolve does that.
CommandLine::ValueHandler Folder(std::optional<std::filesystem::path>& target) {
    return [&target](std::string_view value) -> std::string {
        if (value.empty()) {
            return "needs a folder";
        }
        target = std::filesystem::path(value);
        return {};
    };
}

}  // namespace

void LaunchOptions::Declare(CommandLine& commandLine) {
    // The word "help" and the flag --help set the same field, so either spelling has one effect.
    commandLine.AddCommand(
        "help", "show this help and exit", [this] { help = true; }, "popcascade help");
    commandLine.AddOption("--data-dir", "DIR",
                          "where progress and logs are kept (default: the user's data folder)",
                          Folder(dataDir), "popcascade --data-dir /tmp/trial");
    commandLine.AddOption("--assets-dir", "DIR", "where the game's configuration and levels are read",
                          Folder(assetsDir), "popcascade validate --assets-dir ./my-assets");
    commandLine.AddOption(
        "--seed", "N", "seed of the game's random numbers, to replay a run",
        [this](std::string_view value) -> std::string {
            seed = ParseWhole<std::uint32_t>(value);
            // Tests whether a number was read, not its value: a seed of 0 is accepted.
            return seed ? "" : "expects a whole number from 0 to 4294967295";
        },
        "popcascade --headless --frames 600 --seed 7");
    commandLine.AddOption(
        "--frames", "N", "stop after N frames",
        [this](std::string_view value) -> std::string {
            frames = ParseWhole<std::int64_t>(value);
            if (frames && *frames >= 1) {
                return {};
            }
            // "0" and "-5" do parse as signed numbers, so the refused value is cleared rather than
            // left in `frames`.
            frames.reset();
            return "expects a whole number of at least 1";
        },
        "popcascade --frames 3600");
    commandLine.AddFlag(
        "--headless", "run without a window (until interrupted, unless --frames N)",
        [this] { headless = true; }, "popcascade --headless --frames 600");
    commandLine.AddFlag(
        "--dev", "development build tools (fps, screenshots, debug page)", [this] { dev = true; },
        "popcascade --dev");
    commandLine.AddFlag(
        "--verbose",
        "also show the seed drawn for the run and what the platform's libraries report (sound, display)",
        [this] { verbose = true; }, "popcascade --verbose");
    commandLine.AddFlag(
        "--help", "show this help and exit", [this] { help = true; }, "popcascade -h");
    commandLine.AddAlias("-h", "--help");
    commandLine.AddFlag(
        "--version", "show the version and exit", [this] { version = true; }, "popcascade --version");
}

}  // namespace engine
