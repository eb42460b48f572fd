#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "config/Layers.h"
#include "config/ObstacleType.h"
#include "config/ScriptableGameConfig.h"
#include "core/GameData.h"
#include "core/GameStartUp.h"
#include "core/GameWorld.h"
#include "ecs/framework/Feature.h"
#include "engine/Engine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/platform/Contract.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/IKeyValueStore.h"
#include "generated/Contexts.h"
#include "presentation/IView.h"
#include "support/TestData.h"

class GameController;
class PoolController;

namespace engine {
class Collider;
class IKeyValueStore;
}  // namespace engine

// The game's world (GameWorld) headless, for every test and benchmark that needs one:
// a configuration loaded by the game's loader from a data folder, a seed, an empty
// in-memory store unless one is handed in, and the systems the test asks for. Makers
// place balls, pops and pieces as level construction would; steps run the systems,
// frames run the whole engine. Nothing of a world outlives it.
class TestWorld {
  public:
    // What runs when the world steps, besides what the test adds to systems():
    // - None: nothing; the Config context holds the configuration and a level.
    // - Views: the game's object templates, then the view systems, the Game listeners
    //   and the Game cleanup in pipeline order.
    // - Input: a ground under the board, the camera posed over it, then the pointer
    //   systems and the Game cleanup.
    // - Game: nothing yet; StartGame() builds the game as it starts, and its own
    //   pipelines run in engine frames.
    enum class Systems { None, Views, Input, Game };

    // Said as TestWorld::Options().Config("board").Seed(5).Run(Systems::Views).
    struct Options {
        // A folder under tests/data/config, TestData::kShipped, or a folder by its absolute path.
        std::string config = "small";
        std::uint32_t seed = 1;
        // A few fields changed in code on top of the loaded file (not with Systems::Game).
        std::function<void(GameConfigData&)> adjust;
        // The level of the set in the Config context.
        std::int32_t level = 0;
        // A level in play at this stage: the Data context's counts at zero and the stage set.
        std::optional<Stage> stage;
        Systems systems = Systems::None;
        // The player's store; an empty in-memory one when not given.
        std::unique_ptr<engine::IKeyValueStore> store;
        // Data loaded once elsewhere, used as it is in place of `config` (for benchmarks
        // that build a world in their timed loop); it outlives the world.
        const GameData* data = nullptr;
        // The screen the game starts on, in pixels; the headless portrait one when not given.
        std::optional<glm::ivec2> screen;

        Options&& Config(std::string name) && { return Set(config, std::move(name)); }
        Options&& Seed(std::uint32_t value) && { return Set(seed, value); }
        Options&& Adjust(std::function<void(GameConfigData&)> change) && {
            return Set(adjust, std::move(change));
        }
        Options&& Level(std::int32_t index) && { return Set(level, index); }
        Options&& AtStage(Stage value) && { return Set(stage, std::optional<Stage>(value)); }
        Options&& Run(Systems value) && { return Set(systems, value); }
        Options&& Store(std::unique_ptr<engine::IKeyValueStore> value) && {
            return Set(store, std::move(value));
        }
        Options&& Data(const GameData& loaded) && { return Set(data, &loaded); }
        Options&& Screen(glm::ivec2 pixels) && { return Set(screen, std::optional<glm::ivec2>(pixels)); }

      private:
        template <typename Field, typename Value>
        Options&& Set(Field& field, Value&& value) {
            field = std::forward<Value>(value);
            return std::move(*this);
        }
    };

    // An empty board in play (the "board" configuration at the game stage), for the
    // systems and views of balls, pops and pieces.
    [[nodiscard]] static Options Board(Systems systems = Systems::None);

    TestWorld() : TestWorld(Options{}) {}
    explicit TestWorld(Options options);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    [[nodiscard]] GameWorld& world() { return *world_; }
    [[nodiscard]] Contexts& contexts() { return world_->contexts(); }
    [[nodiscard]] GameContext& game() { return contexts().game(); }
    [[nodiscard]] DataContext& data() { return contexts().data(); }
    [[nodiscard]] engine::Engine& engine() { return world_->engine(); }
    [[nodiscard]] engine::Scene& scene() { return engine().scene(); }
    [[nodiscard]] engine::TemplateRegistry& templates() { return scene().templates(); }
    [[nodiscard]] engine::HeadlessBackend& backend() { return backend_; }
    [[nodiscard]] PoolController& pools() { return world_->pools(); }
    [[nodiscard]] const GameData& gameData() const { return *data_; }
    [[nodiscard]] const ScriptableGameConfig& config() const {
        return adjusted_ ? *adjusted_ : data_->gameConfig();
    }
    [[nodiscard]] const ScriptableLevelSetConfig& levelSet() const { return data_->levelSet(); }
    // A level of the set, to lay out pieces before the level is built (not with Options::data).
    [[nodiscard]] ScriptableLevelConfig& level(std::size_t index);
    // Systems the test adds; they run after those of the options.
    [[nodiscard]] ecs::Feature& systems() { return *systems_; }

    // Builds the play scene and starts the game in it (Systems::Game).
    GameController& StartGame(GameStartUp::Options options = {});

    // Starts a frame of `seconds` of game time, so systems read it as the frame time.
    void BeginFrame(float seconds = engine::HeadlessBackend::kFrameSeconds);
    // One pass of the systems: execute, then clean up.
    void Step();
    // BeginFrame, then Step.
    void Frame(float seconds = engine::HeadlessBackend::kFrameSeconds);
    // Whole engine frames of 1/60 s.
    void RunFrames(int frames);

    // Pointer input at a board point, for one pass of the systems.
    void Press(glm::vec3 world);
    void Hold(glm::vec3 world);
    void Release(glm::vec3 world);
    void Idle();
    [[nodiscard]] glm::vec3 ScreenPoint(glm::vec3 world);

    // Entities of the Game context that carry every component of the matcher.
    [[nodiscard]] std::vector<GameEntity*> With(const ecs::Matcher& matcher);

    // Entities as the systems see them, with colliders the world owns.
    GameEntity& AddBall(glm::vec3 position, glm::vec3 direction, int colour = 0);
    GameEntity& AddPop(glm::vec3 position, float size, int multiplier, float timer = 3.0F);
    // A pop waiting on the tray, with a pick-up sphere of radius 0.25.
    GameEntity& AddPopToCarry(glm::vec3 position, int colour, int multiplier);
    // A box on the wall layer, with no entity.
    engine::Collider& AddWallCollider(glm::vec3 center, glm::vec3 size);
    GameEntity& AddWall(glm::vec3 center, glm::vec3 size, bool breakable, int breakCount);
    GameEntity& AddObstacle(glm::vec3 center, glm::vec3 size);
    // A box on the band layer, with no entity.
    engine::Collider& AddBandCollider(glm::vec3 center, glm::vec3 size);
    GameEntity& AddBand(glm::vec3 center, glm::vec3 size, bool fast);

    // Board pieces as level construction makes them, shown through their templates (Systems::Views).
    GameEntity& AddObstaclePiece(ObstacleType type, glm::vec3 position, glm::vec3 rotation = glm::vec3(0.0F));
    GameEntity& AddWallPiece(glm::vec3 position, bool breakable, int breakCount);
    GameEntity& AddBandPiece(glm::vec3 position, glm::vec3 scale, bool fast);

    // The entity a sphere of radius 0.1 sliding from `from` along `direction` meets first
    // on the layer, or nullptr: what ball movement would find.
    [[nodiscard]] GameEntity* SweepFinds(glm::vec3 from, Layer layer,
                                         glm::vec3 direction = {1.0F, 0.0F, 0.0F});

    // The object that shows the entity, through its View component.
    [[nodiscard]] static engine::SceneObject& ObjectOf(const GameEntity& entity);
    // A behaviour of that object.
    template <typename T>
    [[nodiscard]] static T& ViewOf(const GameEntity& entity) {
        T* found = ObjectOf(entity).template GetBehaviour<T>();
        PC_ASSERT(found != nullptr, "the entity's view object has the behaviour asked for");
        return *found;
    }

  private:
    engine::Collider& AddBox(glm::vec3 center, glm::vec3 size, Layer layer);
    engine::Collider& Own(std::unique_ptr<engine::Collider> collider, glm::vec3 position);
    GameEntity& WithCollider(engine::Collider& collider);
    void UseConfiguration(std::int32_t level);
    void PlayAt(Stage stage);
    void AddViewSystems();
    void AddInputSystems();

    engine::HeadlessBackend backend_;
    GameData own_;
    const GameData* data_;
    std::optional<ScriptableGameConfig> adjusted_;
    std::unique_ptr<GameWorld> world_;
    // After the world: colliders leave its physics world before it goes.
    std::vector<std::unique_ptr<engine::Collider>> colliders_;
    std::unique_ptr<ecs::Feature> systems_;
};
