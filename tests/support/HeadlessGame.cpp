/*
 * Builds a complete headless game over a TestWorld and feeds it scripts. The public constructors
 * only assemble options; the private one wires world, runner and driver together.
 */
#include "support/HeadlessGame.h"

#include <utility>

HeadlessGame::HeadlessGame(std::uint32_t seed, const std::string& config,
                           std::unique_ptr<engine::IKeyValueStore> store)
    : HeadlessGame(
          TestWorld::Options().Config(config).Seed(seed).Run(TestWorld::Systems::Game).Store(std::move(store))) {}

HeadlessGame::HeadlessGame(std::uint32_t seed, glm::ivec2 screen, const std::string& config)
    : HeadlessGame(TestWorld::Options().Config(config).Seed(seed).Run(TestWorld::Systems::Game).Screen(screen)) {}

HeadlessGame::HeadlessGame(TestWorld::Options options) : world_(std::move(options)) {
    runner_ = std::make_unique<GameRunner>(world_.backend(), world_.engine());
    // Only registered here: the game is built when the runner runs its start-up steps.
    runner_->AddStartUp([this](engine::Engine& /*running*/) { world_.StartGame(); });
    driver_ = std::make_unique<ScriptDriver>(*runner_, world_.backend(), world_.engine(), world_.contexts());
}

HeadlessGame::~HeadlessGame() {
    // The driver and the runner hold the world's engine.
    driver_.reset();
    runner_.reset();
}

// Replies and errors of successive scripts add up in the same two streams, which are not cleared
// between calls.
int HeadlessGame::Play(const std::string& script) {
    std::istringstream in(script);
    return driver_->Run(in, replies_, errors_);
}
