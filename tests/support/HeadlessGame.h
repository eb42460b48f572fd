#pragma once

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameRunner.h"
#include "app/ScriptDriver.h"
#include "support/TestWorld.h"

// A whole game played headless in this process from a new installation (an empty
// in-memory store unless one is handed in), driven by scripts as the executable's
// --script does: the test world's game started by the runner, under the script driver.
class HeadlessGame {
  public:
    // `config` names a configuration as TestWorld does.
    explicit HeadlessGame(std::uint32_t seed, const std::string& config = TestData::kShipped,
                          std::unique_ptr<engine::IKeyValueStore> store = nullptr);
    // The same on a screen of this size in pixels from the start.
    HeadlessGame(std::uint32_t seed, glm::ivec2 screen, const std::string& config = TestData::kShipped);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Runs the script; answers the exit status. Replies and errors are kept.
    int Play(const std::string& script);

    [[nodiscard]] nlohmann::json Dump() { return driver_->Dump(); }
    [[nodiscard]] std::string replies() const { return replies_.str(); }
    [[nodiscard]] std::string errors() const { return errors_.str(); }
    [[nodiscard]] engine::Engine& engine() { return world_.engine(); }
    [[nodiscard]] Contexts& contexts() { return world_.contexts(); }
    [[nodiscard]] GameRunner& runner() { return *runner_; }
    [[nodiscard]] engine::HeadlessBackend& backend() { return world_.backend(); }

  private:
    explicit HeadlessGame(TestWorld::Options options);

    TestWorld world_;
    std::unique_ptr<GameRunner> runner_;
    std::unique_ptr<ScriptDriver> driver_;
    std::ostringstream replies_;
    std::ostringstream errors_;
};
