/*
 * Ties the shared Contexts to an engine and a configuration owned by this object, then fills them
 * with entities on request. The constructor replaces the shared instance, so two of these worlds
 * cannot be used side by side. Balls and pops are plain entities without a collider. Walls,
 * obstacles and bands go through AddBox, which creates and keeps the collider, and then Own, which
 * points an entity at it.
 */
#include "SimulationWorld.h"

#include "config/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/services/MemoryKeyValueStore.h"
#include "persistence/Registry.h"

GameConfigData SimulationWorld::DefaultConfig() {
    GameConfigData data;
    // The wall, obstacle and band masks must name the same layers that the makers below give their
    // colliders, or queries by mask would miss them.
    data.wallLayerMask = Layers::Mask(Layer::Wall);
    data.obstacleLayerMask = Layers::Mask(Layer::Obstacle);
    data.bandLayerMask = Layers::Mask(Layer::Band);
    data.popCarryLayerMask = Layers::Mask(Layer::PopCarry);
    data.ballSpeed = 6.0F;
    data.ballSize = 0.5F;
    data.baseMultiplier = 1.2F;
    data.multiplierPerLevel = 0.1F;
    data.basePopSize = 1.0F;
    data.popSizePerLevel = 0.25F;
    data.basePopTime = 3.0F;
    data.popTimePerLevel = 0.5F;
    // Six entries in each list, so colour indices 0 to 5 are in range.
    data.ballMaterials.resize(6);
    data.popMaterials.resize(6);
    data.trailMaterials.assign(6, glm::vec4(1.0F));
    data.nextLevelPrices = {100};
    return data;
}

SimulationWorld::SimulationWorld(GameConfigData data)
    : engine_(backend_, std::make_unique<engine::MemoryKeyValueStore>(), 1), config_(std::move(data)) {
    // A static call, so this is state of the whole process that each new world has to point at its
    // own store.
    Registry::UseStore(engine_.store());
    Contexts::sharedInstance(std::make_unique<Contexts>());
    contexts_ = &Contexts::sharedInstance();
    // Handed over by address: the configuration is a member so that it lasts as long as the world
    // using it.
    contexts_->config().SetGameConfig(&config_);
    contexts_->data().SetCollectedBallCount(0);
    contexts_->data().SetPopCount(0);
    contexts_->data().SetCurrency(0);
    contexts_->level().SetLevelStage(Stage::GameStage);
}

// The body runs before any member is destroyed, so the colliders still exist while the entities
// let go of them.
SimulationWorld::~SimulationWorld() {
    // The next test starts from fresh contexts; these entities point at our colliders.
    contexts_->Reset();
}

void SimulationWorld::BeginFrame(float dt) {
    engine_.time().BeginFrame(dt);
}

GameEntity& SimulationWorld::AddBall(glm::vec3 position, glm::vec3 direction, int colour) {
    GameEntity& ball = *game().CreateEntity();
    ball.AddBall(colour);
    ball.AddBallDirection(direction);
    ball.AddPosition(position);
    // The scale is the diameter: with the default 0.5 the ball has a radius of 0.25.
    ball.AddScale(glm::vec3(config_.BallSize()));
    return ball;
}

GameEntity& SimulationWorld::AddPop(glm::vec3 position, float size, int multiplier, float timer) {
    GameEntity& pop = *game().CreateEntity();
    pop.AddPop(0);
    pop.AddPopTimer(timer);
    pop.AddPopMultiplier(multiplier);
    pop.AddPosition(position);
    pop.AddScale(glm::vec3(size));
    return pop;
}

engine::Collider& SimulationWorld::AddBox(glm::vec3 center, glm::vec3 size, int layer) {
    // The vector holds pointers, so references to earlier colliders stay valid when it grows.
    colliders_.push_back(engine::Collider::Box(size, layer));
    engine::Collider& collider = *colliders_.back();
    // glm::quat takes w first, so this is no rotation. The pose is set before the collider joins
    // the physics world.
    collider.SetWorldPose(center, glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
    engine_.physics().Add(collider);
    return collider;
}

// Reads the entity's position from the collider, so the pose must be set already. The entity only
// points at the collider; colliders_ keeps ownership.
GameEntity& SimulationWorld::Own(engine::Collider& collider) {
    GameEntity& entity = *game().CreateEntity();
    entity.AddPosition(collider.position());
    entity.AddCollider(&collider);
    return entity;
}

engine::Collider& SimulationWorld::AddWallCollider(glm::vec3 center, glm::vec3 size) {
    return AddBox(center, size, static_cast<int>(Layer::Wall));
}

GameEntity& SimulationWorld::AddWall(glm::vec3 center, glm::vec3 size, bool breakable, int breakCount) {
    GameEntity& wall = Own(AddWallCollider(center, size));
    wall.AddWall(breakable, breakCount);
    return wall;
}

GameEntity& SimulationWorld::AddObstacle(glm::vec3 center, glm::vec3 size) {
    GameEntity& obstacle = Own(AddBox(center, size, static_cast<int>(Layer::Obstacle)));
    obstacle.AddObstacle(ObstacleType::Rectangle);
    return obstacle;
}

engine::Collider& SimulationWorld::AddBandCollider(glm::vec3 center, glm::vec3 size) {
    return AddBox(center, size, static_cast<int>(Layer::Band));
}

GameEntity& SimulationWorld::AddBand(glm::vec3 center, glm::vec3 size, bool fast) {
    GameEntity& band = Own(AddBandCollider(center, size));
    band.AddBand(fast);
    return band;
}
