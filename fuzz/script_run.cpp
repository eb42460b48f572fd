// Any bytes as a script of a few lines, played by the driver on a small level of a
// new installation: every line is carried out or refused with a one-line reason,
// whatever it asks of the pointer, the controls, the stage or the stored progress.
// Lines that would run more than a few seconds of play end the input, so that each
// run stays short.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/GameRunner.h"
#include "app/ScriptDriver.h"
#include "core/GameData.h"
#include "core/GameStartUp.h"
#include "core/GameWorld.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/platform/BoundedJson.h"
#include "engine/services/MemoryKeyValueStore.h"

namespace {

constexpr int kMostLines = 8;
constexpr std::int64_t kMostFramesPerLine = 240;

const GameData& SmallLevel() {
    static const GameData data = [] {
        GameData loaded;
        if (!loaded.Load(std::filesystem::path(PC_FUZZ_ASSETS_DIR)).ok()) {
            __builtin_trap();  // the fuzzer's own level must load
        }
        return loaded;
    }();
    return data;
}

// Whether a command asks for more frames than a run of the fuzzer should take.
bool Long(const nlohmann::json& command) {
    const auto frames = [](const nlohmann::json& value) {
        return value.is_number() && value.get<double>() > static_cast<double>(kMostFramesPerLine);
    };
    if (!command.is_object()) {
        return false;
    }
    if (const auto step = command.find("step"); step != command.end() && frames(*step)) {
        return true;
    }
    const auto drag = command.find("drag");
    return drag != command.end() && drag->is_object() && drag->contains("frames") && frames((*drag)["frames"]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view script(reinterpret_cast<const char*>(data), size);
    engine::HeadlessBackend backend;
    GameWorld world(backend, std::make_unique<engine::MemoryKeyValueStore>(), 1);
    GameRunner runner(backend, world.engine());
    runner.AddStartUp([&world](engine::Engine& /*running*/) { GameStartUp::Start(world, SmallLevel(), {}); });
    ScriptDriver driver(runner, backend, world.engine(), world.contexts());
    for (int line = 0; line < kMostLines && !script.empty(); ++line) {
        const std::size_t end = std::min(script.find('\n'), script.size());
        const std::string text(script.substr(0, end));
        script.remove_prefix(std::min(end + 1, script.size()));
        nlohmann::json command;
        if (engine::BoundedJson::Parse(text, command).error.empty() && Long(command)) {
            break;
        }
        const ScriptDriver::LineOutcome outcome = driver.RunLine(text);
        if (!outcome.error.empty()) {
            if (outcome.error.find('\n') != std::string::npos) {
                __builtin_trap();  // a reason of more than one line
            }
            break;
        }
        (void)outcome.reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return 0;
}
