#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "ecs/framework/Group.h"

class Contexts;
class DropPolicy;
class GameEntity;
class GameRunner;

namespace engine {
class Engine;
class HeadlessBackend;
}  // namespace engine

// Plays the running level headless as a player would: whenever it holds a tray
// pop and no pop is alive on the board, it presses on the tray pop, carries it
// with the pointer to the point its drop policy (its skill) chooses and lets go there.
class Bot {
  public:
    enum class Result { Complete, Fail, Unfinished };

    struct Summary {
        std::int32_t level = 0;  // as the player counts: the first level is 1
        Result result = Result::Unfinished;
        std::int64_t frames = 0;  // frames the runner has shown
        std::int64_t coins = 0;   // coins the chain paid during the run
        std::int32_t ballsLeft = 0;
        std::uint32_t seed = 0;

        // {"level": n, "result": "complete"|"fail"|"unfinished", "frames": f, "coins": c,
        //  "ballsLeft": b, "seed": s}
        [[nodiscard]] nlohmann::ordered_json ToJson() const;
    };

    // Five minutes of game time: far longer than any level lasts.
    static constexpr std::int64_t kDefaultFrameLimit = 5LL * 60 * 60;

    // All five must outlive the bot; contexts are the ones the game's systems use.
    Bot(GameRunner& runner, engine::HeadlessBackend& backend, engine::Engine& engine, Contexts& contexts,
        DropPolicy& drops);

    // Runs frames until the level ends (complete or fail) or the runner has shown
    // frameLimit frames, and answers how it went.
    [[nodiscard]] Summary Play(std::int64_t frameLimit);
    // Plays one frame of the running level; answers false when the platform quit.
    bool StepFrame();

    // How the level ended, once it has.
    [[nodiscard]] std::optional<Result> Outcome();
    // No pop carried and none alive on the board: the last chain has died out.
    [[nodiscard]] bool Idle();
    // Coins the chains have paid so far.
    [[nodiscard]] std::int64_t coinsEarned() const { return coinsEarned_; }

  private:
    // A tray pop on its way to the board: pointer points on the ground.
    struct Carry {
        glm::vec3 from{0.0F};
        glm::vec3 to{0.0F};
        int frame = 0;
    };

    // Queues the input of the next frame.
    void Think();
    // Presses on the best tray pop when the board is free and the policy chooses a point.
    void StartCarry();
    void ContinueCarry();
    // Notes what the frame just run changed: coins earned, a missed press.
    void Observe(std::optional<std::int32_t> coinsBefore);

    [[nodiscard]] bool InPlay();
    [[nodiscard]] GameEntity* BestTrayPop() const;
    [[nodiscard]] glm::vec2 ToScreen(glm::vec3 world) const;
    [[nodiscard]] std::optional<std::int32_t> Coins();

    GameRunner& runner_;
    engine::HeadlessBackend& backend_;
    engine::Engine& engine_;
    Contexts& contexts_;
    DropPolicy& drops_;
    ecs::Group<GameEntity>& balls_;
    ecs::Group<GameEntity>& pops_;
    ecs::Group<GameEntity>& trayPops_;

    std::optional<Carry> carry_;
    std::optional<std::int32_t> level_;
    std::int64_t coinsEarned_ = 0;
};
