#include "level/LevelAdjustmentSystem.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "config/GameFormulas.h"
#include "config/IGameConfig.h"
#include "config/ILevelConfig.h"
#include "config/ILevelSetConfig.h"
#include "ecs/ContextExtension.h"
#include "engine/services/Random.h"
#include "generated/Contexts.h"
#include "level/Extentions.h"
#include "persistence/Registry.h"

namespace {

constexpr int BallColours = 6;
constexpr int PopColours = 6;
constexpr int TraySlots = 3;
// A pop, its sound, and the floating text of the coins it paid.
constexpr int EntitiesPerPop = 4;
constexpr float MinDirectionPart = 0.01F;
constexpr float MinDirectionLength = 0.00001F;

constexpr const char* BallAsset = "Ball";
constexpr const char* TrayPopAsset = "PopToCarry";
constexpr const char* FanAsset = "Fan";
constexpr const char* ObstacleAsset = "Obstacle";
constexpr const char* BandAsset = "Band";
constexpr const char* WallAsset = "Wall";
constexpr const char* CircleAsset = "Circle";
// What play makes of a ball that meets a pop: a pop, the floating text of its
// coins and the sound of its making.
constexpr const char* PopAsset = "Pop";
constexpr const char* CoinTextAsset = "ToastText";
constexpr const char* PopSoundAsset = "Sound02";

// Entities that stand outside any level: the camera rig and its target, the
// tutorial finger, the merge slots and their pops, with room to spare.
constexpr int StandingEntities = 32;

std::int32_t CircleObstacleCount(const ILevelConfig& layout) {
    std::size_t obstacles = 0;
    for (const Circle& circle : layout.CircleList()) {
        obstacles += circle.CircleObstacles.size();
    }
    return static_cast<std::int32_t>(obstacles);
}

std::int32_t PieceCount(const ILevelConfig& layout) {
    const std::size_t pieces = layout.ObstacleList().size() + layout.FanList().size() +
                               layout.BandList().size() + layout.WallList().size() +
                               layout.CircleList().size();
    return static_cast<std::int32_t>(pieces) + CircleObstacleCount(layout);
}

std::int32_t MostPieces(const ILevelSetConfig& levels) {
    std::int32_t pieces = 0;
    for (const ILevelConfig* layout : levels.LevelConfigs()) {
        pieces = std::max(pieces, PieceCount(*layout));
    }
    return pieces;
}

// The most Game entities a level of the set can hold at once: its pieces, and
// every ball and tray pop at the top ball-count upgrade becoming a pop with the
// sound of its making while the ball it was lingers to the frame's end.
int MostLevelEntities(const IGameConfig& config, const ILevelSetConfig& levels) {
    return StandingEntities + MostPieces(levels) + (GameFormulas::TopBallCount(config) + TraySlots) * EntitiesPerPop;
}

std::vector<LevelAdjustmentSystem::ViewRoom> MostViews(const IGameConfig& config,
                                                       const ILevelSetConfig& levels) {
    // The main menu's slot pops are still there when the build makes the tray's. Every
    // ball and tray pop can become a pop within a level, and a level's pops go with it.
    const std::int32_t balls = GameFormulas::TopBallCount(config);
    std::vector<LevelAdjustmentSystem::ViewRoom> rooms{{BallAsset, balls},
                                                       {TrayPopAsset, TraySlots + Registry::MergeSlotCount},
                                                       {FanAsset, 0},
                                                       {ObstacleAsset, 0},
                                                       {BandAsset, 0},
                                                       {WallAsset, 0},
                                                       {CircleAsset, 0},
                                                       {PopAsset, balls + TraySlots},
                                                       {CoinTextAsset, balls},
                                                       {PopSoundAsset, balls}};
    const auto size = [](const auto& list) { return static_cast<std::int32_t>(list.size()); };
    for (const ILevelConfig* layout : levels.LevelConfigs()) {
        const std::int32_t counts[] = {
            size(layout->FanList()), size(layout->ObstacleList()) + CircleObstacleCount(*layout),
            size(layout->BandList()), size(layout->WallList()), size(layout->CircleList())};
        for (std::size_t i = 0; i < std::size(counts); ++i) {
            rooms[i + 2].count = std::max(rooms[i + 2].count, counts[i]);
        }
    }
    return rooms;
}

// The most obstacles the circle at each place of a level's list carries, over the set.
std::vector<std::int32_t> MostCircleObstacles(const ILevelSetConfig& levels) {
    std::vector<std::int32_t> most;
    for (const ILevelConfig* layout : levels.LevelConfigs()) {
        const auto& circles = layout->CircleList();
        most.resize(std::max(most.size(), circles.size()), 0);
        for (std::size_t c = 0; c < circles.size(); ++c) {
            most[c] = std::max(most[c], static_cast<std::int32_t>(circles[c].CircleObstacles.size()));
        }
    }
    return most;
}

// Obstacle j of k spread evenly around the circle from its starting angle.
glm::vec3 CircleObstaclePosition(const Circle& circle, std::int32_t j, std::int32_t k) {
    // For a starting angle of 90 and k = 4, obstacle 1 stands at 90 + 90 = 180 degrees, one radius
    // from the centre towards -x. Both callers loop over j < k, so k is never 0 in this division.
    const float t = glm::radians(circle.Angle + static_cast<float>(j) * 360.0F / static_cast<float>(k));
    return {circle.Position.x + circle.Radius * std::cos(t), circle.Position.y,
            circle.Position.z + circle.Radius * std::sin(t)};
}

}  // namespace

LevelAdjustmentSystem::LevelAdjustmentSystem(Contexts& contexts, engine::Random& random)
    : ReactiveSystem(contexts.level().CreateCollector(LevelMatcher::LevelStage())),
      _contexts(contexts),
      _obstacleGroup(contexts.game().GetGroup(GameMatcher::AnyOf(GameMatcher::Obstacle(), GameMatcher::Fan(),
                                                                 GameMatcher::Band(), GameMatcher::Wall(),
                                                                 GameMatcher::Circle()))),
      _particleGroup(contexts.game().GetGroup(GameMatcher::Particle())),
      _soundGroup(contexts.game().GetGroup(GameMatcher::Sound())),
      _objectsGroup(contexts.game().GetGroup(
          GameMatcher::AnyOf(GameMatcher::Ball(), GameMatcher::Pop(), GameMatcher::PopToCarry()))),
      random_(random) {
    // Sized before the first frame, so that neither the first level's build nor its
    // play grows the Game context's tables, groups or the lists that copy them, nor
    // a later level the component objects of a piece no level before it had.
    ConfigContext& config = contexts.config();
    if (config.hasGameConfig() && config.hasLevelSetConfig()) {
        _mostEntities = MostLevelEntities(*config.gameConfig().value, *config.levelSetConfig().value);
        _mostViews = MostViews(*config.gameConfig().value, *config.levelSetConfig().value);
        _pieceShapes.reserve(static_cast<std::size_t>(MostPieces(*config.levelSetConfig().value)));
        Registry::ReserveRandomLevels(
            static_cast<std::int32_t>(config.levelSetConfig().value->LevelConfigs().size()));
        contexts.game().ReserveEveryComponent(_mostEntities);
        // A ring with more obstacles than any before it must not grow its list at its build.
        const std::vector<std::int32_t> circle_obstacles = MostCircleObstacles(*config.levelSetConfig().value);
        for (std::size_t c = 0; c < circle_obstacles.size(); ++c) {
            ContextExtension::ReserveCircleHoles(contexts.game(), static_cast<int>(c),
                                                 static_cast<std::size_t>(circle_obstacles[c]));
        }
    }
}

// Lets everything through because Execute checks for the LevelStage component itself.
bool LevelAdjustmentSystem::Filter(LevelEntity& /*entity*/) {
    return true;
}

void LevelAdjustmentSystem::Execute(std::vector<LevelEntity*>& entities) {
    for (LevelEntity* entity : entities) {
        // The component can be gone by the time a collected entity is handled, and the read below
        // needs it.
        if (!entity->hasLevelStage()) {
            continue;
        }
        // A GameStage that arrives while the board stands matches neither branch, so play goes on
        // undisturbed.
        const Stage stage = entity->levelStage().Stage;
        if (stage == Stage::MainMenu || stage == Stage::Restart) {
            Clear();
            if (stage == Stage::Restart) {
                // Must follow Clear: the GameStage set here is collected in its turn and builds
                // only because Clear has put _initialized back to false.
                entity->ReplaceLevelStage(Stage::GameStage);
            }
        } else if (stage == Stage::GameStage && !_initialized) {
            // The pops the main menu showed in the merge slots go before the board comes.
            FlagDestroyed(_objectsGroup);
            Initialize();
        }
    }
}

// Flags the entities instead of deleting them, which gives their views the OnDestroyed call in
// which they unlink and return to their pool.
void LevelAdjustmentSystem::Clear() {
    FlagDestroyed(_obstacleGroup);
    FlagDestroyed(_particleGroup);
    FlagDestroyed(_soundGroup);
    FlagDestroyed(_objectsGroup);
    _initialized = false;
    // The check is optional: the pointer stays null until ForgetBurstsOnClear is called.
    if (_levelEndCheck != nullptr) {
        _levelEndCheck->Clear();
    }
}

void LevelAdjustmentSystem::FlagDestroyed(ecs::Group<GameEntity>& group) {
    // The loop walks a copy of the group, so it does not depend on the group staying unchanged
    // while flags are set.
    group.GetEntities(_entities);
    for (GameEntity* entity : _entities) {
        entity->isDestroyed(true);
    }
}

void LevelAdjustmentSystem::Initialize() {
    _initialized = true;
    DataContext& data = _contexts.data();
    data.isFirstInput(false);
    data.ReplacePopCount(0);
    data.ReplaceCollectedBallCount(0);
    data.ReplaceTryCoins(0);

    GameContext& game = _contexts.game();
    if (!Registry::GameTutorial()) {
        game.ReplaceFinger(0);
    }
    if (GameEntity* camera = game.cameraOffsetEntity()) {
        camera->ReplaceCameraOffset(0.0F, glm::vec3(0.0F));
        camera->ReplaceSelectedCamera(0);
    }
    if (GameEntity* target = game.cameraTargetEntity()) {
        target->ReplacePosition(glm::vec3(0.0F));
    }

    CollectPieceShapes();
    CreateBalls();
    CreateTrayPops();
    CreatePieces();
    CreateCircles();
}

void LevelAdjustmentSystem::CollectPieceShapes() {
    const ILevelConfig& layout = *_contexts.config().levelConfig().value;
    _pieceShapes.clear();
    for (const Obstacles& obstacle : layout.ObstacleList()) {
        _pieceShapes.push_back(PieceShape::Obstacle(obstacle.Type, obstacle.Position, obstacle.Rotation));
    }
    for (const Wall& wall : layout.WallList()) {
        _pieceShapes.push_back(PieceShape::Wall(wall.Position, wall.Rotation));
    }
    for (const Circle& circle : layout.CircleList()) {
        const auto k = static_cast<std::int32_t>(circle.CircleObstacles.size());
        for (std::int32_t j = 0; j < k; ++j) {
            _pieceShapes.push_back(
                PieceShape::Obstacle(circle.CircleObstacles[static_cast<std::size_t>(j)].Type,
                                     CircleObstaclePosition(circle, j, k), glm::vec3(0.0F)));
        }
    }
    // In order across the board, so that a search walks out from a point and stops
    // where no piece farther along can come nearer.
    std::sort(_pieceShapes.begin(), _pieceShapes.end(),
              [](const PieceShape& a, const PieceShape& b) { return a.centre().x < b.centre().x; });
    _widestReach = 0.0F;
    for (const PieceShape& shape : _pieceShapes) {
        _widestReach = std::max(_widestReach, shape.reach());
    }
}

float LevelAdjustmentSystem::ClosestPieceGap(glm::vec3 centre) const {
    float closest = std::numeric_limits<float>::max();
    const auto measure = [&closest, centre](const PieceShape& shape) {
        // Most pieces of a crowded board lie too far away to come closer than the closest yet.
        if (shape.LeastGap(centre) < closest) {
            closest = std::min(closest, shape.Gap(centre));
        }
    };
    // A piece whose centre lies this far across can come no nearer than its reach allows.
    const auto within = [this, &closest](float across) {
        return across - _widestReach - PieceShape::RoundingMargin < closest;
    };
    const auto first =
        std::lower_bound(_pieceShapes.begin(), _pieceShapes.end(), centre.x,
                         [](const PieceShape& shape, float x) { return shape.centre().x < x; });
    for (auto right = first; right != _pieceShapes.end() && within(right->centre().x - centre.x); ++right) {
        measure(*right);
    }
    for (auto left = first; left != _pieceShapes.begin() && within(centre.x - std::prev(left)->centre().x);
         --left) {
        measure(*std::prev(left));
    }
    return closest;
}

void LevelAdjustmentSystem::CreateBalls() {
    const IGameConfig& config = *_contexts.config().gameConfig().value;
    const std::int32_t count =
        GameFormulas::SpawnedBallCount(GameFormulas::BallCount(config, Registry::BallCountLevel()));
    const glm::vec2 screen = _contexts.data().screenSize().Size;
    const float half_width = HalfWidthPerAspect * (screen.x / screen.y) - BallSideMargin;
    GameContext& game = _contexts.game();
    const float radius = config.BallSize() * 0.5F;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t colour = random_.Int(0, BallColours);
        glm::vec3 direction =
            Extentions::RandomVector3(random_, MinDirectionPart, 1.0F, 0.0F, 0.0F, MinDirectionPart, 1.0F);
        if (random_.Int(0, 100) < 50) {
            direction.x = -direction.x;
        }
        if (random_.Int(0, 100) < 50) {
            direction.z = -direction.z;
        }
        direction = glm::length(direction) > MinDirectionLength ? glm::normalize(direction) : glm::vec3(0.0F);
        // A ball that starts inside a piece is never pushed out by its sweeps; it
        // would drift through it, and perhaps off the board.
        glm::vec3 position{0.0F};
        float best_gap = -1.0F;
        for (int attempt = 0; attempt < BallPlacementTries && best_gap <= radius; ++attempt) {
            const glm::vec3 drawn =
                Extentions::RandomVector3(random_, -half_width, half_width, 0.0F, 0.0F, BallMinZ, BallMaxZ);
            const float gap = ClosestPieceGap(drawn);
            if (gap > best_gap) {
                best_gap = gap;
                position = drawn;
            }
        }

        GameEntity* ball = game.CreateEntity();
        ball->AddBall(colour);
        ball->AddBallDirection(direction);
        ball->AddPosition(position);
        ball->AddScale(glm::vec3(config.BallSize()));
        ball->AddAsset(BallAsset);
    }
}

void LevelAdjustmentSystem::CreateTrayPops() {
    const IGameConfig& config = *_contexts.config().gameConfig().value;
    const float factor = GameFormulas::MultiplicationFactor(config, Registry::MultiplierLevel());
    std::int32_t levels[TraySlots];
    int n = 0;
    for (int slot = 0; slot < TraySlots; ++slot) {
        const std::int32_t value = Registry::GetMergeSlotLevel(slot);
        if (value >= 0) {
            levels[n++] = value;
        }
    }
    GameContext& game = _contexts.game();
    for (int i = 0; i < n; ++i) {
        GameEntity* pop = game.CreateEntity();
        pop->AddPopToCarry(levels[i] % PopColours);
        pop->AddPopMultiplier(GameFormulas::PopMultiplier(factor, levels[i]));
        // Centred on x = 0: one pop at 0, two at -0.35 and 0.35, three at -0.7, 0 and 0.7.
        const float x = static_cast<float>(TraySlots - n) * (TraySpacing * 0.5F) +
                        static_cast<float>(i - 1) * TraySpacing;
        pop->AddPosition(glm::vec3(x, TrayY, TrayZ));
        pop->AddScale(glm::vec3(TrayPopScale));
        pop->AddAsset(TrayPopAsset);
    }
}

void LevelAdjustmentSystem::CreatePieces() {
    const ILevelConfig& layout = *_contexts.config().levelConfig().value;
    GameContext& game = _contexts.game();
    for (const Fan& fan : layout.FanList()) {
        GameEntity* entity = game.CreateEntity();
        entity->isFan(true);
        entity->AddFanSpeed(fan.Speed);
        entity->AddPosition(fan.Position);
        entity->AddRotation(fan.Rotation);
        entity->AddScale(fan.Scale);
        entity->AddAsset(FanAsset);
    }
    for (const Obstacles& obstacle : layout.ObstacleList()) {
        GameEntity* entity = game.CreateEntity();
        entity->AddObstacle(obstacle.Type);
        entity->AddPosition(obstacle.Position);
        entity->AddRotation(obstacle.Rotation);
        entity->AddAsset(ObstacleAsset);
    }
    for (const Band& band : layout.BandList()) {
        GameEntity* entity = game.CreateEntity();
        entity->AddBand(band.Fast);
        entity->AddPosition(band.Position);
        entity->AddRotation(band.Rotation);
        entity->AddScale(band.Scale);
        entity->AddAsset(BandAsset);
    }
    for (const Wall& wall : layout.WallList()) {
        GameEntity* entity = game.CreateEntity();
        entity->AddWall(wall.Breakable, wall.BreakCount);
        entity->AddPosition(wall.Position);
        entity->AddRotation(wall.Rotation);
        entity->AddAsset(WallAsset);
    }
}

void LevelAdjustmentSystem::CreateCircles() {
    const ILevelConfig& layout = *_contexts.config().levelConfig().value;
    GameContext& game = _contexts.game();
    const auto& circles = layout.CircleList();
    for (std::size_t c = 0; c < circles.size(); ++c) {
        const Circle& circle = circles[c];
        const auto index = static_cast<std::int32_t>(c);
        const auto k = static_cast<std::int32_t>(circle.CircleObstacles.size());
        GameEntity* centre = game.CreateEntity();
        centre->AddPosition(circle.Position);
        centre->AddCircleRange(circle.Radius);
        centre->AddCircleAngle(circle.Angle);
        centre->AddCircle(index);
        centre->AddCircleObstacleCount(k);
        centre->AddCircleRotateSpeed(circle.Speed);
        centre->AddAsset(CircleAsset);

        for (std::int32_t j = 0; j < k; ++j) {
            GameEntity* obstacle = game.CreateEntity();
            obstacle->AddObstacle(circle.CircleObstacles[static_cast<std::size_t>(j)].Type);
            obstacle->AddPosition(CircleObstaclePosition(circle, j, k));
            obstacle->AddRotation(glm::vec3(0.0F));
            obstacle->AddScale(glm::vec3(1.0F));
            obstacle->AddObstacleCircleIndex(index, j);
            obstacle->AddAsset(ObstacleAsset);
        }
    }
}
