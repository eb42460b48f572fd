/*
 * Assembles the object trees of the five board pieces from simple meshes and colliders, and
 * registers each builder under the asset name that LevelAdjustmentSystem puts on its entities. A
 * builder adds the parts first and the piece's behaviour to the root last, because most of those
 * behaviours are handed references to the parts. Obstacle shapes have unit size and take their
 * real size from a scaled child, while a band is sized later by its entity's scale. Collider and
 * mesh are made separately, so a change to one usually needs the same change to the other.
 */
#include "level/pieces/BoardPieceTemplates.h"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <glm/vec2.hpp>

#include "config/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderBehaviour.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/BlendShapeMesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "level/pieces/BandBehaviour.h"
#include "level/pieces/CircleBehaviour.h"
#include "level/pieces/FanBehaviour.h"
#include "level/pieces/ObstacleBehaviour.h"
#include "level/pieces/PieceShape.h"
#include "level/pieces/WallBehaviour.h"

namespace {

// Shared with PieceShape, so the collider built here and the shape code cannot drift apart in
// size.
constexpr glm::vec3 WallSize = PieceShape::WallSize;
// The visible wall stands on the board; it breaks into Columns x Rows fragments.
constexpr float WallShownHeight = 0.3F;
constexpr int WallColumns = 4;
constexpr int WallRows = 2;
constexpr float FragmentGap = 0.02F;
// Out of every layer the configuration can name, so no query meets a falling fragment.
constexpr int FragmentLayer = engine::Collider::kLayerCount - 1;
constexpr float BandThickness = 0.2F;
constexpr float BandLookThickness = 0.02F;
constexpr float RingInnerRadius = 0.94F;
constexpr int FanBladeCount = 3;
constexpr float CountLabelHeight = 0.45F;

constexpr glm::vec4 ObstacleColour{0.85F, 0.87F, 0.92F, 1.0F};
constexpr glm::vec4 WallColour{0.93F, 0.93F, 0.96F, 1.0F};
constexpr glm::vec4 SlowBandColour{0.35F, 0.6F, 1.0F, 0.55F};
constexpr glm::vec4 FastBandColour{1.0F, 0.6F, 0.2F, 0.8F};
constexpr glm::vec4 RingColour{1.0F, 1.0F, 1.0F, 0.5F};
constexpr glm::vec4 FanColour{0.8F, 0.82F, 0.86F, 1.0F};

int LayerNumber(Layer layer) {
    return static_cast<int>(layer);
}

// What the pieces' objects are built with.
struct PieceServices {
    engine::PhysicsWorld& physics;
    engine::TweenManager& tweens;
    Contexts& contexts;
};

engine::SceneObject& AddChild(engine::SceneObject& parent, const char* name) {
    engine::SceneObject& child = parent.scene().CreateObject(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

engine::MeshRenderer& AddMesh(engine::SceneObject& object, engine::MeshShape shape, glm::vec4 colour) {
    auto& mesh = object.AddBehaviour<engine::MeshRenderer>(shape);
    mesh.color(colour);
    return mesh;
}

// A regular polygon of unit diameter in the x–z plane with a flat side facing +x,
// the side that the face numbering starts from.
std::vector<glm::vec2> FlatSidedPolygon(int sides) {
    std::vector<glm::vec2> corners;
    // Corners sit at odd multiples of the half step. A hexagon has a half step of 30 degrees and
    // corners at 30, 90 and so on up to 330, so the side between 330 and 30 faces +x.
    const float half_step = std::numbers::pi_v<float> / static_cast<float>(sides);
    for (int i = 0; i < sides; ++i) {
        const float angle = half_step * static_cast<float>(2 * i + 1);
        corners.emplace_back(0.5F * std::cos(angle), 0.5F * std::sin(angle));
    }
    return corners;
}

// Every shape has unit size; the child's scale sizes its mesh and collider together.
std::unique_ptr<engine::Collider> ObstacleCollider(ObstacleType type) {
    // Must choose the same form as ObstacleMesh for every type, or balls would bounce off an
    // outline that differs from the one shown.
    const int layer = LayerNumber(Layer::Obstacle);
    switch (type) {
        case ObstacleType::Cylinder:
            return engine::Collider::Cylinder(0.5F, 1.0F, layer);
        case ObstacleType::Hexagon:
            return engine::Collider::Prism(FlatSidedPolygon(6), 1.0F, layer);
        case ObstacleType::Pentagon:
            return engine::Collider::Prism(FlatSidedPolygon(5), 1.0F, layer);
        // Rectangle and Line both use the unit box below; only the scale of their child objects
        // tells them apart.
        case ObstacleType::Rectangle:
        case ObstacleType::Line:
            break;
    }
    return engine::Collider::Box(glm::vec3(1.0F), layer);
}

engine::MeshShape ObstacleMesh(ObstacleType type) {
    switch (type) {
        case ObstacleType::Cylinder:
            return engine::MeshShape::Cylinder();
        case ObstacleType::Hexagon:
            return engine::MeshShape::Prism(6);
        case ObstacleType::Pentagon:
            return engine::MeshShape::Prism(5);
        case ObstacleType::Rectangle:
        case ObstacleType::Line:
            break;
    }
    return engine::MeshShape::Box();
}

// Builds all five shapes under one root, so a single pooled obstacle can serve any type.
// ObstacleBehaviour receives meshes and colliders as arrays indexed by type.
void BuildObstacle(engine::SceneObject& root, const PieceServices& services) {
    // The index is cast to ObstacleType below, so the names must keep the order of that enum.
    constexpr std::array<const char*, ObstacleFaces::TypeCount> names = {"Rectangle", "Cylinder", "Hexagon",
                                                                         "Pentagon", "Line"};
    ObstacleBehaviour::Meshes meshes{};
    ObstacleBehaviour::Colliders colliders{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto type = static_cast<ObstacleType>(i);
        engine::SceneObject& shape = AddChild(root, names[i]);
        // Set on the child that holds both mesh and collider, so the two grow together.
        shape.transform().localScale(PieceShape::ObstacleSize(type));
        meshes[i] = &shape.AddBehaviour<engine::BlendShapeMesh>(ObstacleFaces::FaceCount(type));
        meshes[i]->color(ObstacleColour);
        // The mesh numbers its faces as the hit rule does.
        meshes[i]->shape(ObstacleMesh(type));
        meshes[i]->faceOffset(ObstacleFaces::AngleOffset(type));
        colliders[i] =
            &shape.AddBehaviour<engine::ColliderBehaviour>(services.physics, ObstacleCollider(type))
                 .collider();
    }
    root.AddBehaviour<ObstacleBehaviour>(meshes, colliders, services.contexts, services.tweens);
}

// Builds an intact wall, its count label and the fragments it breaks into, all under one root, and
// hands every part to WallBehaviour.
void BuildWall(engine::SceneObject& root, const PieceServices& services) {
    engine::SceneObject& shape = AddChild(root, "Collider");
    // The collider takes the full WallSize, while the visible mesh is only 0.3 high.
    shape.transform().localScale(WallSize);
    auto& collider = shape.AddBehaviour<engine::ColliderBehaviour>(
        services.physics, engine::Collider::Box(glm::vec3(1.0F), LayerNumber(Layer::Wall)));

    engine::SceneObject& whole = AddChild(root, "Mesh");
    // Raised by half its height, 0.15, so that its underside lies at the root's level.
    whole.transform().localPosition({0.0F, WallShownHeight * 0.5F, 0.0F});
    whole.transform().localScale({WallSize.x, WallShownHeight, WallSize.z});
    auto& wall_renderer = AddMesh(whole, engine::MeshShape::Box(), WallColour);

    engine::SceneObject& label = AddChild(root, "Count");
    label.transform().localPosition({0.0F, CountLabelHeight, 0.0F});
    auto& count_text = label.AddBehaviour<engine::TextMesh3D>();

    const glm::vec3 cell{WallSize.x / WallColumns, WallShownHeight / WallRows, WallSize.z};
    // Fragments are smaller than their cells in width and height only. A cell is 0.3 / 2 = 0.15
    // high and a fragment 0.13; the bottom row is centred at 0.085, which leaves its underside at
    // 0.02.
    const glm::vec3 fragment_size = cell - glm::vec3(FragmentGap, FragmentGap, 0.0F);
    // These two lists run in parallel: entry i of both belongs to the same fragment, row by row
    // from the bottom.
    std::vector<engine::ColliderBehaviour*> pieces;
    std::vector<glm::vec3> local_positions;
    for (int row = 0; row < WallRows; ++row) {
        for (int column = 0; column < WallColumns; ++column) {
            engine::SceneObject& piece = AddChild(root, "Piece");
            // The mesh has its own scaled child because the fragment's collider is already built
            // at full size; scaling the piece itself would shrink the collider a second time.
            engine::SceneObject& look = AddChild(piece, "Mesh");
            look.transform().localScale(fragment_size);
            AddMesh(look, engine::MeshShape::WallFragment(), WallColour);
            pieces.push_back(&piece.AddBehaviour<engine::ColliderBehaviour>(
                services.physics, engine::Collider::Box(fragment_size, FragmentLayer)));
            // Resting just clear of the ground, so the first step drops them onto it.
            local_positions.emplace_back(-WallSize.x * 0.5F + cell.x * (static_cast<float>(column) + 0.5F),
                                         cell.y * (static_cast<float>(row) + 0.5F) + FragmentGap * 0.5F,
                                         0.0F);
        }
    }
    // The pieces fall together when the wall shatters.
    services.physics.PrepareSimulated(pieces.size());
    // No turn for any fragment; glm's constructor takes w first. The count is read here, before
    // the list of pieces is moved away in the next statement.
    std::vector<glm::quat> local_rotations(pieces.size(), glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
    root.AddBehaviour<WallBehaviour>(std::move(pieces), count_text, collider, wall_renderer,
                                     std::move(local_positions), std::move(local_rotations), services.tweens);
}

// The collider sits on the root, the object that BandBehaviour::Link scales, so it follows the
// entity's scale along with both looks.
void BuildBand(engine::SceneObject& root, const PieceServices& services) {
    // Unit across and along; the entity's scale sizes the band.
    auto& collider = root.AddBehaviour<engine::ColliderBehaviour>(
        services.physics, engine::Collider::Box({1.0F, BandThickness, 1.0F}, LayerNumber(Layer::Band)));
    // Slow must stay at index 0 and fast at 1, since BandBehaviour switches them by index.
    std::array<engine::SceneObject*, 2> looks{&AddChild(root, "Slow"), &AddChild(root, "Fast")};
    const std::array<glm::vec4, 2> colours{SlowBandColour, FastBandColour};
    for (std::size_t i = 0; i < looks.size(); ++i) {
        // Lifted by half its thickness, 0.01, so the look lies on the board instead of sinking
        // halfway into it.
        looks[i]->transform().localPosition({0.0F, BandLookThickness * 0.5F, 0.0F});
        looks[i]->transform().localScale({1.0F, BandLookThickness, 1.0F});
        AddMesh(*looks[i], engine::MeshShape::Box(), colours[i]);
    }
    root.AddBehaviour<BandBehaviour>(collider.collider(), looks);
}

// The ring has no collider; the obstacles around it are entities of their own with their own
// colliders.
void BuildCircle(engine::SceneObject& root) {
    engine::SceneObject& ring = AddChild(root, "Ring");
    AddMesh(ring, engine::MeshShape::Ring(RingInnerRadius), RingColour);
    root.AddBehaviour<CircleBehaviour>(ring.transform());
}

void BuildFan(engine::SceneObject& root) {
    AddMesh(AddChild(root, "Blades"), engine::MeshShape::FanBlades(FanBladeCount), FanColour);
    root.AddBehaviour<FanBehaviour>();
}

}  // namespace

void RegisterBoardPieceTemplates(engine::TemplateRegistry& templates, engine::PhysicsWorld& physics,
                                 engine::TweenManager& tweens, Contexts& contexts) {
    // Each lambda copies this struct of references, not the services, so physics, tweens and
    // contexts must live for as long as objects can be built from the templates.
    const PieceServices services{physics, tweens, contexts};
    templates.Register("Obstacle", [services](engine::SceneObject& root) { BuildObstacle(root, services); });
    templates.Register("Wall", [services](engine::SceneObject& root) { BuildWall(root, services); });
    templates.Register("Band", [services](engine::SceneObject& root) { BuildBand(root, services); });
    // Circle and Fan need none of the services, so their builders are registered directly.
    templates.Register("Circle", BuildCircle);
    templates.Register("Fan", BuildFan);
}
