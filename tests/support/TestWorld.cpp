/*
 * Builds a headless game world to order and gives tests short ways to fill and step it. The
 * constructor settles the configuration, store and screen, creates the GameWorld, then fills the
 * contexts and adds the systems the options name. From there a test moves time in two separate
 * ways: Step passes over the world's own systems, while RunFrames drives the engine. Colliders
 * made here are owned by the world and registered with its physics, and entities refer to them by
 * pointer.
 */
#include "support/TestWorld.h"

#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "ecs/ContextExtension.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Screen.h"
#include "engine/services/MemoryKeyValueStore.h"
#include "engine/time/Time.h"
#include "generated/GameCleanupSystems.h"
#include "generated/GameEventSystems.h"
#include "input/InputSystem.h"
#include "input/ProcessInputSystem.h"
#include "presentation/AddViewSystem.h"
#include "presentation/PoolController.h"
#include "presentation/RemoveViewSystem.h"
#include "support/HeadlessEngine.h"

TestWorld::Options TestWorld::Board(Systems systems) {
    return Options().Config("board").AtStage(Stage::GameStage).Run(systems);
}

TestWorld::TestWorld(Options options)
    : own_(options.data != nullptr ? GameData() : TestData::Load(options.config)),
      data_(options.data != nullptr ? options.data : &own_) {
    // StartGame hands over data_ itself, not the adjusted copy, so a change made here would never
    // reach the whole game.
    PC_ASSERT(!options.adjust || options.systems != Systems::Game,
              "the whole game runs on its configuration as loaded");
    if (options.adjust) {
        // Works on a copy, so data shared with other worlds keeps its loaded values; config()
        // prefers the adjusted copy once it exists.
        GameConfigData changed = data_->gameConfig().data();
        options.adjust(changed);
        adjusted_.emplace(std::move(changed));
    }
    if (!options.store) {
        options.store = std::make_unique<engine::MemoryKeyValueStore>();
    }
    // Done before the GameWorld is created, so the engine starts on a screen of this size.
    if (options.screen) {
        backend_.screen().Resize(options.screen->x, options.screen->y, engine::HeadlessBackend::kDpi);
    }
    world_ = std::make_unique<GameWorld>(backend_, std::move(options.store), options.seed);
    systems_ = std::make_unique<ecs::Feature>();
    // The contexts stay unfilled and the feature empty, because StartGame builds the game itself.
    // A level or stage in the options has no effect in this mode.
    if (options.systems == Systems::Game) {
        return;
    }
    UseConfiguration(options.level);
    // The board's extent follows the screen, as the game's start-up sets it.
    const engine::Screen& screen = backend_.screen();
    contexts().data().ReplaceScreenSize(
        glm::vec2(static_cast<float>(screen.width()), static_cast<float>(screen.height())));
    if (options.stage) {
        PlayAt(*options.stage);
    }
    if (options.systems == Systems::Views) {
        AddViewSystems();
    } else if (options.systems == Systems::Input) {
        AddInputSystems();
    }
}

TestWorld::~TestWorld() {
    // Systems hold collectors of the contexts and objects of the scene.
    systems_.reset();
}

// The context receives pointers, not copies. The configuration members are declared before world_,
// so they are destroyed after it and the pointers hold for the world's whole life.
void TestWorld::UseConfiguration(std::int32_t level) {
    ConfigContext& config = contexts().config();
    config.SetLevelSetConfig(&levelSet());
    config.SetLevelConfig(&levelSet().GetLevelConfig(level));
    // The local reference hides the member function of the same name, hence this->. Going through
    // config() also picks up the adjusted values.
    config.SetGameConfig(&this->config());
}

void TestWorld::PlayAt(Stage stage) {
    data().SetCollectedBallCount(0);
    data().SetPopCount(0);
    data().SetCurrency(0);
    contexts().level().SetLevelStage(stage);
}

void TestWorld::AddViewSystems() {
    // Registered ahead of the systems, so the templates exist before the first Step can ask for a
    // view.
    GameStartUp::RegisterTemplates(*world_);
    systems_->Add<AddViewSystem>(contexts(), scene(), pools());
    systems_->Add<RemoveViewSystem>(contexts());
    systems_->Add<GameEventSystems>(contexts());
    systems_->Add<GameCleanupSystems>(contexts());
}

// The ground box is 1 high and centred at y = -0.5, so it spans -1 to 0 and a pointer ray meets it
// at the board's height.
void TestWorld::AddInputSystems() {
    // Its top face on the board plane.
    Own(engine::Collider::Box({40.0F, 1.0F, 40.0F}, static_cast<int>(Layer::Ground)), {0.0F, -0.5F, 0.0F});
    // One frame poses the camera over the board.
    RunFrames(1);
    systems_->Add<InputSystem>(contexts(), engine().input());
    systems_->Add<ProcessInputSystem>(contexts(), engine().camera(), engine().physics());
    systems_->Add<GameCleanupSystems>(contexts());
}

// Edits land in own_, the same data StartGame reads, so pieces laid out before that call become
// part of the level.
ScriptableLevelConfig& TestWorld::level(std::size_t index) {
    PC_ASSERT(data_ == &own_, "data shared with other worlds stays as loaded");
    return own_.levelSet().Level(index);
}

GameController& TestWorld::StartGame(GameStartUp::Options options) {
    return GameStartUp::Start(*world_, *data_, options);
}

// Sets the frame time only; no fixed steps, routines or tweens run, unlike in RunFrames.
void TestWorld::BeginFrame(float seconds) {
    engine().time().BeginFrame(seconds);
}

void TestWorld::Step() {
    // Every system executes before any cleanup starts, so a system late in the order still sees
    // what the earlier ones left in this pass.
    systems_->Execute();
    systems_->Cleanup();
}

void TestWorld::Frame(float seconds) {
    BeginFrame(seconds);
    Step();
}

// Gives systems_ no pass, so a test that needs both engine time and its own systems has to call
// Step as well.
void TestWorld::RunFrames(int frames) {
    HeadlessEngine::RunFrames(engine(), frames);
}

glm::vec3 TestWorld::ScreenPoint(glm::vec3 world) {
    return engine().camera().WorldToScreenPoint(world);
}

// The new input frame is opened before the event, so the press belongs to the pass that Step then
// runs. The board point goes through the camera and only x and y of the result are kept.
void TestWorld::Press(glm::vec3 world) {
    engine().input().BeginFrame();
    engine().input().PointerPressed(glm::vec2(ScreenPoint(world)));
    Step();
}

// Sends a move only. For a drag, Press has to come first and Release last.
void TestWorld::Hold(glm::vec3 world) {
    engine().input().BeginFrame();
    engine().input().PointerMoved(glm::vec2(ScreenPoint(world)));
    Step();
}

void TestWorld::Release(glm::vec3 world) {
    engine().input().BeginFrame();
    engine().input().PointerReleased(glm::vec2(ScreenPoint(world)));
    Step();
}

// Opens an input frame with no pointer event, for a pass in which the pointer does nothing new.
void TestWorld::Idle() {
    engine().input().BeginFrame();
    Step();
}

// Returns a snapshot: entities that come to match later are not in it, and the pointers stay owned
// by the context.
std::vector<GameEntity*> TestWorld::With(const ecs::Matcher& matcher) {
    std::vector<GameEntity*> found;
    game().GetGroup(matcher).GetEntities(found);
    return found;
}

// Sized from config(), so an adjusted ball size counts. There is no collider or Asset; a test that
// wants the ball shown adds the Asset itself.
GameEntity& TestWorld::AddBall(glm::vec3 position, glm::vec3 direction, int colour) {
    GameEntity& ball = *game().CreateEntity();
    ball.AddBall(colour);
    ball.AddBallDirection(direction);
    ball.AddPosition(position);
    ball.AddScale(glm::vec3(config().BallSize()));
    return ball;
}

GameEntity& TestWorld::AddPop(glm::vec3 position, float size, int multiplier, float timer) {
    GameEntity& pop = *game().CreateEntity();
    // Always colour 0; a test that needs another replaces the component.
    pop.AddPop(0);
    pop.AddPopTimer(timer);
    pop.AddPopMultiplier(multiplier);
    pop.AddPosition(position);
    pop.AddScale(glm::vec3(size));
    return pop;
}

GameEntity& TestWorld::AddPopToCarry(glm::vec3 position, int colour, int multiplier) {
    GameEntity& pop = *game().CreateEntity();
    pop.AddPopToCarry(colour);
    pop.AddPopMultiplier(multiplier);
    pop.AddPosition(position);
    pop.AddScale(glm::vec3(0.5F));
    // The radius of 0.25 is half the scale of 0.5, so the pick-up sphere matches a pop of diameter
    // 0.5.
    pop.AddCollider(&Own(engine::Collider::Sphere(0.25F, static_cast<int>(Layer::PopCarry)), position));
    return pop;
}

engine::Collider& TestWorld::Own(std::unique_ptr<engine::Collider> collider, glm::vec3 position) {
    // Posed before it joins the physics world, so it is never registered at a wrong place. The
    // quaternion takes w first, which makes this one the identity.
    collider->SetWorldPose(position, glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
    engine().physics().Add(*collider);
    colliders_.push_back(std::move(collider));
    // The parameter is empty after the move, so the reference comes from the stored pointer. The
    // collider lives on the heap, so the reference stays good when the vector grows.
    return *colliders_.back();
}

engine::Collider& TestWorld::AddBox(glm::vec3 center, glm::vec3 size, Layer layer) {
    return Own(engine::Collider::Box(size, static_cast<int>(layer)), center);
}

// Takes the position from the collider, so entity and physics agree from the start.
GameEntity& TestWorld::WithCollider(engine::Collider& collider) {
    GameEntity& entity = *game().CreateEntity();
    entity.AddPosition(collider.position());
    entity.AddCollider(&collider);
    return entity;
}

engine::Collider& TestWorld::AddWallCollider(glm::vec3 center, glm::vec3 size) {
    return AddBox(center, size, Layer::Wall);
}

GameEntity& TestWorld::AddWall(glm::vec3 center, glm::vec3 size, bool breakable, int breakCount) {
    GameEntity& wall = WithCollider(AddWallCollider(center, size));
    wall.AddWall(breakable, breakCount);
    return wall;
}

GameEntity& TestWorld::AddObstacle(glm::vec3 center, glm::vec3 size) {
    GameEntity& obstacle = WithCollider(AddBox(center, size, Layer::Obstacle));
    obstacle.AddObstacle(ObstacleType::Rectangle);
    return obstacle;
}

engine::Collider& TestWorld::AddBandCollider(glm::vec3 center, glm::vec3 size) {
    return AddBox(center, size, Layer::Band);
}

GameEntity& TestWorld::AddBand(glm::vec3 center, glm::vec3 size, bool fast) {
    GameEntity& band = WithCollider(AddBandCollider(center, size));
    band.AddBand(fast);
    return band;
}

// Unlike AddObstacle, this makes no collider of its own. The Asset asks the view systems for an
// object, which appears at the next Step.
GameEntity& TestWorld::AddObstaclePiece(ObstacleType type, glm::vec3 position, glm::vec3 rotation) {
    GameEntity& obstacle = *game().CreateEntity();
    obstacle.AddObstacle(type);
    obstacle.AddPosition(position);
    obstacle.AddRotation(rotation);
    obstacle.AddAsset("Obstacle");
    return obstacle;
}

GameEntity& TestWorld::AddWallPiece(glm::vec3 position, bool breakable, int breakCount) {
    GameEntity& wall = *game().CreateEntity();
    wall.AddWall(breakable, breakCount);
    wall.AddPosition(position);
    wall.AddRotation(glm::vec3(0.0F));
    wall.AddAsset("Wall");
    return wall;
}

// Takes a scale, which the wall and obstacle pieces do not.
GameEntity& TestWorld::AddBandPiece(glm::vec3 position, glm::vec3 scale, bool fast) {
    GameEntity& band = *game().CreateEntity();
    band.AddBand(fast);
    band.AddPosition(position);
    band.AddRotation(glm::vec3(0.0F));
    band.AddScale(scale);
    band.AddAsset("Band");
    return band;
}

GameEntity* TestWorld::SweepFinds(glm::vec3 from, Layer layer, glm::vec3 direction) {
    // Looks 10 units ahead at most, and the mask ignores colliders on other layers even when they
    // are nearer.
    const auto hit = engine().physics().SphereSweep(from, 0.1F, direction, 10.0F, Layers::Mask(layer));
    return hit ? ContextExtension::GetEntityWithCollider(game(), hit->collider) : nullptr;
}

// Needs an entity that already has its View, so with Systems::Views call Step after adding the
// Asset.
engine::SceneObject& TestWorld::ObjectOf(const GameEntity& entity) {
    return entity.view().IView->GetTransform().sceneObject();
}
