// The level-complete panel's coins, on windows of every shape: they set off from
// the earning shown on the panel and land on the coin counter.
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "app/CanvasPath.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "support/HeadlessGame.h"

namespace {

glm::vec2 CentreOf(HeadlessGame& game, const std::string& path) {
    const engine::SceneObject* object = CanvasPath::Find(game.engine().canvas(), path);
    EXPECT_NE(object, nullptr) << path;
    return object == nullptr ? glm::vec2(0.0F)
                             : object->GetBehaviour<engine::RectTransform>()->canvasRect().center();
}

TEST(CoinFlight, TheCoinsFlyFromTheEarningToTheCounterOnEveryWindowShape) {
    for (const glm::ivec2 screen :
         {glm::ivec2(1080, 1920), glm::ivec2(420, 980), glm::ivec2(900, 600), glm::ivec2(1280, 800)}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        HeadlessGame game(3, screen);
        ASSERT_EQ(game.Play("{\"step\": 5}\n{\"stage\": \"FinishComplete\"}\n{\"step\": 30}\n"
                            "{\"click\": \"LevelComplete/ClaimButton\"}\n"),
                  0)
            << game.errors();
        // Between the earning's coin and its number, a frame into its scatter of up to 100 each way.
        const glm::vec2 earning =
            (CentreOf(game, "LevelComplete/EarningCoin") + CentreOf(game, "LevelComplete/CoinText")) * 0.5F;
        EXPECT_LT(glm::distance(CentreOf(game, "LevelComplete/FlyingCoin1"), earning), 100.0F);
        // The flight ends on the counter a second later.
        ASSERT_EQ(game.Play("{\"step\": 68}\n"), 0) << game.errors();
        EXPECT_LT(glm::distance(CentreOf(game, "LevelComplete/FlyingCoin1"),
                                CentreOf(game, "LevelComplete/CoinCounter")),
                  30.0F);
    }
}

}  // namespace
