// Level 19 of the shipped set with balls and pops added up to the counts given,
// the board the render benchmarks draw, natively and in the browser. The pops
// hover above the board, so one frame stays alike from one iteration to the next.
#pragma once

#include <functional>

#include "engine/Engine.h"
#include "generated/Contexts.h"
#include "persistence/Registry.h"
#include "support/CrowdedBoard.h"
#include "support/TestWorld.h"

namespace bench {

class Level19Board {
  public:
    static constexpr float FrameSeconds = 1.0F / 60.0F;

    // Warms the board by 30 frames, each handed to `draw`: views made, pop-in
    // tweens over, trails grown, the font baked, buffers sized.
    Level19Board(int balls, int pops, const std::function<void(engine::Engine&)>& draw)
        : world_(TestWorld::Options().Data(TestData::Shipped()).Seed(5).Run(TestWorld::Systems::Game)) {
        const GameData& data = world_.gameData();
        Registry::LevelNo(18);
        world_.StartGame();
        world_.engine().RunFrame(FrameSeconds);
        GameContext& game = world_.contexts().game();
        const auto own_balls = static_cast<int>(
            game.GetGroup(GameMatcher::AllOf(GameMatcher::Ball()).NoneOf(GameMatcher::Destroyed())).count());
        AddCrowd(game, data, {.balls = balls - own_balls, .pops = pops, .multiplierStep = 10});
        for (int i = 0; i < 30; ++i) {
            world_.engine().RunFrame(FrameSeconds);
            draw(world_.engine());
        }
    }

    engine::Engine& engine() { return world_.engine(); }

  private:
    TestWorld world_;
};

}  // namespace bench
