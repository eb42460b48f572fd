#include "presentation/BoardScene.h"

#include <string>
#include <utility>
#include <vector>

#include "config/Layers.h"
#include "engine/Engine.h"
#include "engine/camera/BoardShot.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraOffset.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderBehaviour.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "presentation/CameraTargetBehaviour.h"
#include "presentation/GameCameraBehaviour.h"
#include "presentation/SceneLimiterBehaviour.h"

namespace {

// Walls reach well above and below the plane the balls roll in.
constexpr float kWallHeight = 2.0F;
// Thin enough that the limiter's 0.05 offset puts a side wall's inner face on the board edge.
constexpr float kWallThickness = 0.1F;
// Side walls run past both ends so the corners stay closed.
constexpr float kSideWallLength = 2.0F * BoardScene::kHalfLength + 1.0F;
// The ground reaches beyond the board, so a drag past an edge still finds it.
constexpr float kGroundExtent = 40.0F;
constexpr float kGroundThickness = 1.0F;

// The board's floor (the ground's top), lighter than the table it lies on.
constexpr glm::vec4 kFloorColour{0.24F, 0.27F, 0.42F, 1.0F};
// The table shows only beyond the walls, so the floor's pixels are drawn once.
constexpr float kTableThickness = 0.002F;
constexpr float kTableReach = 20.0F;
// The walls around the board read as its frame: a broad dark base under a light
// rail, so that seen from above each shows a rim on both sides of its rail.
constexpr float kFrameWidth = 0.2F;
constexpr float kFrameEnd = 4.72F;
constexpr float kBaseHeight = 0.12F;
constexpr float kRailHeight = 0.25F;
constexpr float kRailShare = 0.5F;
constexpr glm::vec4 kBaseColour{0.42F, 0.45F, 0.66F, 1.0F};
constexpr glm::vec4 kRailColour{0.86F, 0.88F, 0.97F, 1.0F};

int LayerNumber(Layer layer) {
    return static_cast<int>(layer);
}

// A box the size of a collider, drawn in the object's place.
void AddLook(engine::Scene& scene, engine::SceneObject& object, glm::vec3 size, glm::vec4 colour) {
    engine::SceneObject& look = scene.CreateObject("Look");
    look.transform().SetParent(&object.transform(), false);
    look.transform().localScale(size);
    look.AddBehaviour<engine::MeshRenderer>(engine::MeshShape::Box()).color(colour);
}

// A wall collider without its look.
engine::SceneObject& MakeWall(engine::Engine& engine, engine::SceneObject& parent, std::string name,
                              glm::vec3 size, glm::vec3 position) {
    engine::SceneObject& wall = engine.scene().CreateObject(std::move(name));
    wall.transform().SetParent(&parent.transform(), false);
    wall.transform().localPosition(position);
    wall.AddBehaviour<engine::ColliderBehaviour>(engine.physics(),
                                                 engine::Collider::Box(size, LayerNumber(Layer::Wall)));
    return wall;
}

// The frame's look on a wall, low (the collider's full height would throw a wide
// shadow over the board): `centre` and `size` of its footprint in the wall's space.
void AddFrame(engine::Scene& scene, engine::SceneObject& wall, glm::vec3 centre, glm::vec3 size,
              glm::vec3 rail_share) {
    engine::SceneObject& base = scene.CreateObject("FrameBase");
    base.transform().SetParent(&wall.transform(), false);
    base.transform().localPosition({centre.x, kBaseHeight * 0.5F, centre.z});
    AddLook(scene, base, {size.x, kBaseHeight, size.z}, kBaseColour);
    engine::SceneObject& rail = scene.CreateObject("FrameRail");
    rail.transform().SetParent(&wall.transform(), false);
    rail.transform().localPosition({centre.x, kRailHeight * 0.5F, centre.z});
    AddLook(scene, rail, glm::vec3(size.x, kRailHeight, size.z) * rail_share, kRailColour);
}

void AddTable(engine::Scene& scene, engine::SceneObject& wall, glm::vec3 centre, glm::vec3 size) {
    engine::SceneObject& table = scene.CreateObject("Table");
    table.transform().SetParent(&wall.transform(), false);
    table.transform().localPosition(centre);
    AddLook(scene, table, size, BoardScene::kTableColour);
}

}  // namespace

BoardScene BoardScene::Build(engine::Engine& engine, Contexts& contexts) {
    engine::Scene& scene = engine.scene();
    BoardScene board;

    engine::SceneObject& limits = scene.CreateObject("Limits");
    // Unit width across the board: the limiter scales x to the board's width.
    const glm::vec3 end_size{1.0F, kWallHeight, kWallThickness};
    const float end_z = kHalfLength + kWallThickness * 0.5F;
    board.limits[0] = &MakeWall(engine, limits, "LimitFar", end_size, {0.0F, 0.0F, end_z});
    board.limits[1] = &MakeWall(engine, limits, "LimitNear", end_size, {0.0F, 0.0F, -end_z});
    const glm::vec3 side_size{kWallThickness, kWallHeight, kSideWallLength};
    board.limits[2] = &MakeWall(engine, limits, "LimitLeft", side_size, {0.0F, 0.0F, 0.0F});
    board.limits[3] = &MakeWall(engine, limits, "LimitRight", side_size, {0.0F, 0.0F, 0.0F});
    // The ends' frames follow the board's width, the limiter's scale; the sides'
    // reach outwards from the board's edge and close the corners.
    const glm::vec3 across{1.0F, 1.0F, kRailShare};
    AddFrame(scene, *board.limits[0], {0.0F, 0.0F, 0.0F}, {1.0F, 1.0F, kWallThickness}, across);
    AddFrame(scene, *board.limits[1], {0.0F, 0.0F, 0.0F}, {1.0F, 1.0F, kWallThickness}, across);
    const glm::vec3 along{kRailShare, 1.0F, 1.0F};
    const float outwards = (kFrameWidth - kWallThickness) * 0.5F;
    AddFrame(scene, *board.limits[2], {-outwards, 0.0F, 0.0F}, {kFrameWidth, 1.0F, 2.0F * kFrameEnd}, along);
    AddFrame(scene, *board.limits[3], {outwards, 0.0F, 0.0F}, {kFrameWidth, 1.0F, 2.0F * kFrameEnd}, along);
    // The table beyond the far wall and beyond the side frames: children of the
    // walls, so they follow the board's width as the limiter fits it.
    const float table_y = kTableThickness * 0.5F;
    AddTable(scene, *board.limits[0], {0.0F, table_y, kWallThickness * 0.5F + kTableReach * 0.5F},
             {1.0F, kTableThickness, kTableReach});
    // The side tables reach in under the frames to the board's edge: beyond the far
    // wall, where no frame lies, the floor would show as a strip going on from each frame.
    const float beside = kTableReach * 0.5F - kWallThickness * 0.5F;
    AddTable(scene, *board.limits[2], {-beside, table_y, 0.0F}, {kTableReach, kTableThickness, 2.0F * kTableReach});
    AddTable(scene, *board.limits[3], {beside, table_y, 0.0F}, {kTableReach, kTableThickness, 2.0F * kTableReach});
    std::vector<engine::Transform*> limit_transforms;
    for (engine::SceneObject* limit : board.limits) {
        limit_transforms.push_back(&limit->transform());
    }
    board.limiter = &limits.AddBehaviour<SceneLimiterBehaviour>(std::move(limit_transforms), contexts);

    engine::SceneObject& ground = scene.CreateObject("Ground");
    // Top face on the board plane.
    ground.transform().position({0.0F, -kGroundThickness * 0.5F, 0.0F});
    ground.AddBehaviour<engine::ColliderBehaviour>(
        engine.physics(),
        engine::Collider::Box({kGroundExtent, kGroundThickness, kGroundExtent}, LayerNumber(Layer::Ground)));
    AddLook(scene, ground, {kGroundExtent, kGroundThickness, kGroundExtent}, kFloorColour);
    board.ground = &ground;

    engine::SceneObject& target = scene.CreateObject("CameraTarget");
    board.cameraTarget = &target.AddBehaviour<CameraTargetBehaviour>(contexts);

    engine::SceneObject& rig = scene.CreateObject("CameraRig");
    engine::SceneObject& shot = scene.CreateObject("BoardCamera");
    shot.transform().SetParent(&rig.transform(), false);
    auto& camera = shot.AddBehaviour<engine::VirtualCamera>();
    engine::BoardShot::Apply(camera);
    // Straight above the target, however the target moves.
    camera.follow(&target.transform());
    camera.followOffset({0.0F, engine::BoardShot::kHeight, engine::BoardShot::kCentreZ});
    auto& offset = shot.AddBehaviour<engine::CameraOffset>();
    engine.cameraBrain().Register(camera);
    board.cameraRig = &rig.AddBehaviour<GameCameraBehaviour>(std::vector<engine::VirtualCamera*>{&camera},
                                                             std::vector<engine::CameraOffset*>{&offset},
                                                             contexts, engine.tweens());

    engine::SceneObject& tray = scene.CreateObject("PlayTray");
    tray.transform().position({0.0F, 0.0F, kTrayZ});
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& pad = scene.CreateObject("PlayTraySlot" + std::to_string(i));
        pad.transform().SetParent(&tray.transform(), false);
        pad.transform().localPosition({static_cast<float>(i - 1) * kTraySpacing, 0.0F, 0.0F});
    }
    board.playTray = &tray;
    return board;
}
