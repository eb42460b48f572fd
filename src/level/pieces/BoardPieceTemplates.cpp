/*
 * Builds the object trees of the board's fixed pieces. Each builder hangs meshes, and for
 * obstacles, walls and bands also colliders, under the root it is given, and adds the piece's own
 * behaviour last, because most of these behaviours are handed the parts just made. Shapes are
 * mostly of unit size and get their real size from a transform, so a scale set on a parent carries
 * through to what hangs below it. Obstacles, walls and bands reach physics, tweens and contexts
 * through one small struct of references; circles and fans need none of these.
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
#include "level/pieces/BandChevrons.h"
#include "level/pieces/CircleBehaviour.h"
#include "level/pieces/FanBehaviour.h"
#include "level/pieces/ObstacleBehaviour.h"
#include "level/pieces/PieceShape.h"
#include "level/pieces/WallBehaviour.h"
#include "level/pieces/WallWear.h"

namespace {

constexpr glm::vec3 WallSize = PieceShape::WallSize;
// The visible wall stands on the board; it breaks into Columns x Rows fragments.
constexpr float WallShownHeight = 0.3F;
// Four columns by two rows make eight fragments for each wall, every one with its own collider.
constexpr int WallColumns = 4;
constexpr int WallRows = 2;
// Taken off a fragment's width and height, so neighbours start 0.02 apart instead of touching.
constexpr float FragmentGap = 0.02F;
// Out of every layer the configuration can name, so no query meets a falling fragment.
constexpr int FragmentLayer = engine::Collider::kLayerCount - 1;
// The collider is ten times as thick as the look and centred on the root, so at a vertical scale
// of 1 it reaches from -0.1 to 0.1.
constexpr float BandThickness = 0.2F;
constexpr float BandLookThickness = 0.02F;
constexpr float RingInnerRadius = 0.92F;
// Keeps the ring off the floor's own plane. CircleBehaviour lifts the arrows another 0.012 above
// the ring, to 0.018 over the root.
constexpr float RingLift = 0.006F;
constexpr int CircleArrowCount = 6;
constexpr int FanBladeCount = 3;
constexpr float CountLabelHeight = 0.45F;
// A dark rim at the foot of a wall or an obstacle, seen from above round its top.
constexpr float RimWidth = 0.035F;
constexpr float RimHeight = 0.1F;
// A factor of the obstacle's own size, since the rim is a child of the shape: 6% shows on each
// side. RimWidth is a plain length instead, used for walls.
constexpr float RimGrowth = 1.12F;
constexpr glm::vec4 RimColour{0.2F, 0.22F, 0.38F, 1.0F};
constexpr glm::vec4 CrackColour{0.35F, 0.24F, 0.2F, 1.0F};
// Where the cracks of a breaking wall open, across its top.
struct CrackPlace {
    float x;
    float degrees;
};
// The length is tied to WallWear::kCracks. Raising that count without adding places gives the
// extra cracks x 0 and no turn, all on one spot; lowering it stops the build.
constexpr std::array<CrackPlace, WallWear::kCracks> CrackPlaces{{{-0.32F, 24.0F}, {0.06F, -30.0F}, {0.38F, 12.0F}}};

constexpr glm::vec4 ObstacleColour{0.85F, 0.87F, 0.92F, 1.0F};
constexpr glm::vec4 WallColour{0.93F, 0.93F, 0.96F, 1.0F};
constexpr glm::vec4 SlowBandColour{0.35F, 0.6F, 1.0F, 0.55F};
// Opaque: a fast band reads as solid, warm ground; a slow one as a pool over it.
constexpr glm::vec4 FastBandColour{1.0F, 0.62F, 0.2F, 1.0F};
constexpr glm::vec4 RingColour{0.85F, 0.88F, 1.0F, 0.7F};
constexpr glm::vec4 ArrowColour{0.85F, 0.88F, 1.0F, 1.0F};
constexpr glm::vec4 FanColour{0.8F, 0.82F, 0.86F, 1.0F};
constexpr glm::vec4 FanSweepColour{0.75F, 0.85F, 1.0F, 0.35F};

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
    // Corners stand at odd multiples of half a step, so none falls on +x and the side between the
    // last and the first faces it. Six sides give a half step of 30 degrees and corners at 30, 90,
    // 150, 210, 270 and 330.
    const float half_step = std::numbers::pi_v<float> / static_cast<float>(sides);
    for (int i = 0; i < sides; ++i) {
        const float angle = half_step * static_cast<float>(2 * i + 1);
        corners.emplace_back(0.5F * std::cos(angle), 0.5F * std::sin(angle));
    }
    return corners;
}

// Every shape has unit size; the child's scale sizes its mesh and collider together.
std::unique_ptr<engine::Collider> ObstacleCollider(ObstacleType type) {
    const int layer = LayerNumber(Layer::Obstacle);
    switch (type) {
        case ObstacleType::Cylinder:
            return engine::Collider::Cylinder(0.5F, 1.0F, layer);
        case ObstacleType::Hexagon:
            return engine::Collider::Prism(FlatSidedPolygon(6), 1.0F, layer);
        case ObstacleType::Pentagon:
            return engine::Collider::Prism(FlatSidedPolygon(5), 1.0F, layer);
        // Both are boxes and differ only in the size their child is scaled to. Naming them in
        // place of a default lets a compiler warn when a new type is not handled.
        case ObstacleType::Rectangle:
        case ObstacleType::Line:
            break;
    }
    return engine::Collider::Box(glm::vec3(1.0F), layer);
}

// Follows ObstacleCollider case by case. A type changed in one switch needs the same change in the
// other, or balls would bounce off an outline that differs from the one drawn.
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

void BuildObstacle(engine::SceneObject& root, const PieceServices& services) {
    // Index i is cast to ObstacleType and also picks the slot in meshes and colliders, so the
    // names have to follow the order of the enum or a child gets another type's name.
    constexpr std::array<const char*, ObstacleFaces::TypeCount> names = {"Rectangle", "Cylinder", "Hexagon",
                                                                         "Pentagon", "Line"};
    ObstacleBehaviour::Meshes meshes{};
    ObstacleBehaviour::Colliders colliders{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto type = static_cast<ObstacleType>(i);
        engine::SceneObject& shape = AddChild(root, names[i]);
        shape.transform().localScale(PieceShape::ObstacleSize(type));
        meshes[i] = &shape.AddBehaviour<engine::BlendShapeMesh>(ObstacleFaces::FaceCount(type));
        meshes[i]->color(ObstacleColour);
        // The mesh numbers its faces as the hit rule does.
        meshes[i]->shape(ObstacleMesh(type));
        meshes[i]->faceOffset(ObstacleFaces::AngleOffset(type));
        colliders[i] =
            &shape.AddBehaviour<engine::ColliderBehaviour>(services.physics, ObstacleCollider(type))
                 .collider();
        // Shown with its shape, which the view switches on and off.
        engine::SceneObject& rim = AddChild(shape, "Rim");
        // The parent's scale also applies to the rim, so its height is divided by the shape's to
        // come out at 0.1 whatever the obstacle. For a shape 0.5 high the local height is 0.2, and
        // 0.2 * 0.5 = 0.1. Raised by half of that, the rim spans 0 to 0.1 above the shape's
        // centre. Width and depth are not divided and grow with the shape.
        rim.transform().localScale({RimGrowth, RimHeight / PieceShape::ObstacleSize(type).y, RimGrowth});
        // The shape stands half in the board; the rim lies on it.
        rim.transform().localPosition({0.0F, 0.5F * RimHeight / PieceShape::ObstacleSize(type).y, 0.0F});
        // Round shapes get a round rim: the few meshes drawn already, no new ones.
        const bool round = type == ObstacleType::Cylinder || type == ObstacleType::Hexagon ||
                           type == ObstacleType::Pentagon;
        AddMesh(rim, round ? engine::MeshShape::Cylinder() : engine::MeshShape::Box(), RimColour);
    }
    root.AddBehaviour<ObstacleBehaviour>(meshes, colliders, services.contexts, services.tweens);
}

void BuildWall(engine::SceneObject& root, const PieceServices& services) {
    engine::SceneObject& shape = AddChild(root, "Collider");
    // The collider has the full WallSize and stays centred on the root, while the mesh below is
    // only 0.3 tall and raised by 0.15 so that its foot is at 0.
    shape.transform().localScale(WallSize);
    auto& collider = shape.AddBehaviour<engine::ColliderBehaviour>(
        services.physics, engine::Collider::Box(glm::vec3(1.0F), LayerNumber(Layer::Wall)));

    engine::SceneObject& whole = AddChild(root, "Mesh");
    whole.transform().localPosition({0.0F, WallShownHeight * 0.5F, 0.0F});
    whole.transform().localScale({WallSize.x, WallShownHeight, WallSize.z});
    auto& wall_renderer = AddMesh(whole, engine::MeshShape::Box(), WallColour);
    engine::SceneObject& rim = AddChild(root, "Rim");
    rim.transform().localPosition({0.0F, RimHeight * 0.5F, 0.0F});
    // The width counts twice because the rim shows on both sides: 0.035 at each edge adds 0.07 to
    // the length and to the depth.
    rim.transform().localScale({WallSize.x + 2.0F * RimWidth, RimHeight, WallSize.z + 2.0F * RimWidth});
    auto& rim_renderer = AddMesh(rim, engine::MeshShape::Box(), RimColour);
    WallWear::Cracks cracks{};
    for (std::size_t i = 0; i < cracks.size(); ++i) {
        const CrackPlace& place = CrackPlaces[i];
        engine::SceneObject& crack = AddChild(root, "Crack");
        // The crack is 0.004 thick, so with its centre 0.002 above the wall it rests on the top
        // face, from 0.300 to 0.304, and is not hidden inside the wall.
        crack.transform().localPosition({place.x, WallShownHeight + 0.002F, 0.0F});
        crack.transform().localEulerAngles({0.0F, place.degrees, 0.0F});
        // The extra tenth makes up for the turn. At 24 degrees the cosine is about 0.91, and 1.1 *
        // 0.91 still covers the whole depth of the wall.
        crack.transform().localScale({0.03F, 0.004F, WallSize.z * 1.1F});
        cracks[i] = &AddMesh(crack, engine::MeshShape::Box(), CrackColour);
    }
    // Has to exist before WallBehaviour, which is handed it at the end, and works on the same wall
    // renderer.
    auto& wear = root.AddBehaviour<WallWear>(wall_renderer, rim_renderer, cracks);

    engine::SceneObject& label = AddChild(root, "Count");
    // Floats 0.15 above the top of the shown wall.
    label.transform().localPosition({0.0F, CountLabelHeight, 0.0F});
    auto& count_text = label.AddBehaviour<engine::TextMesh3D>();

    // One cell is 0.3 / 2 = 0.15 high and its fragment 0.13. The depth loses nothing, because the
    // wall is a single fragment deep.
    const glm::vec3 cell{WallSize.x / WallColumns, WallShownHeight / WallRows, WallSize.z};
    const glm::vec3 fragment_size = cell - glm::vec3(FragmentGap, FragmentGap, 0.0F);
    std::vector<engine::ColliderBehaviour*> pieces;
    std::vector<glm::vec3> local_positions;
    // Rows go up from the ground and columns from -x to +x; pieces and local_positions grow in
    // step, so one index means the same fragment in both. The lower row's centre is at 0.075 +
    // 0.01 = 0.085 and its underside at 0.02; the upper row ends at 0.3, level with the whole
    // wall.
    for (int row = 0; row < WallRows; ++row) {
        for (int column = 0; column < WallColumns; ++column) {
            engine::SceneObject& piece = AddChild(root, "Piece");
            // Only this child is scaled. The piece itself keeps scale 1, and its collider is made
            // at the fragment's real size.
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
    // The quaternion takes w first, so this is no rotation. The count is read here because pieces
    // is moved from in the next statement.
    std::vector<glm::quat> local_rotations(pieces.size(), glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
    root.AddBehaviour<WallBehaviour>(std::move(pieces), count_text, collider, wall_renderer,
                                     std::move(local_positions), std::move(local_rotations), services.tweens,
                                     wear);
}

// The collider sits on the root, not on a child as a wall's does, because BandBehaviour::Link
// writes the entity's scale to the root and so stretches the collider and both looks together.
void BuildBand(engine::SceneObject& root, const PieceServices& services) {
    // Unit across and along; the entity's scale sizes the band.
    auto& collider = root.AddBehaviour<engine::ColliderBehaviour>(
        services.physics, engine::Collider::Box({1.0F, BandThickness, 1.0F}, LayerNumber(Layer::Band)));
    // Slow comes first here and in colours, since Link switches on index 0 for a slow band and
    // index 1 for a fast one.
    std::array<engine::SceneObject*, 2> looks{&AddChild(root, "Slow"), &AddChild(root, "Fast")};
    const std::array<glm::vec4, 2> colours{SlowBandColour, FastBandColour};
    for (std::size_t i = 0; i < looks.size(); ++i) {
        looks[i]->transform().localPosition({0.0F, BandLookThickness * 0.5F, 0.0F});
        looks[i]->transform().localScale({1.0F, BandLookThickness, 1.0F});
        AddMesh(*looks[i], engine::MeshShape::Box(), colours[i]);
    }
    BandChevrons::Chevrons chevrons{};
    for (engine::MeshRenderer*& chevron : chevrons) {
        // White and unplaced only until the band is linked: BandChevrons::Fit then sets the
        // colour, turn and size and hides those the band has no room for.
        chevron = &AddMesh(AddChild(root, "Chevron"), engine::MeshShape::Chevron(), glm::vec4(1.0F));
    }
    // Arguments are evaluated before the call, so the chevron row is already on the root when
    // BandBehaviour is made with it.
    root.AddBehaviour<BandBehaviour>(collider.collider(), looks, root.AddBehaviour<BandChevrons>(chevrons));
}

// The ring carries the turning object, which carries the arrows. CircleBehaviour scales the ring
// to the diameter and turns only the middle one, so the arrows follow both. With a range of 2 the
// ring's scale is 4, and an arrow at local distance 0.5 stands 2 units out.
void BuildCircle(engine::SceneObject& root) {
    // The track lies just over the floor.
    engine::SceneObject& ring = AddChild(root, "Ring");
    ring.transform().localPosition({0.0F, RingLift, 0.0F});
    AddMesh(ring, engine::MeshShape::Ring(RingInnerRadius), RingColour);
    engine::SceneObject& turning = AddChild(ring, "Arrows");
    std::vector<engine::Transform*> arrows;
    // The arrows are left unplaced here; Link spreads them by their number, so six stand 60
    // degrees apart.
    for (int i = 0; i < CircleArrowCount; ++i) {
        engine::SceneObject& arrow = AddChild(turning, "Arrow");
        AddMesh(arrow, engine::MeshShape::Chevron(), ArrowColour);
        arrows.push_back(&arrow.transform());
    }
    root.AddBehaviour<CircleBehaviour>(ring.transform(), turning.transform(), std::move(arrows));
}

// Neither child is passed on to FanBehaviour, and this builder adds no collider.
void BuildFan(engine::SceneObject& root) {
    AddMesh(AddChild(root, "Blades"), engine::MeshShape::FanBlades(FanBladeCount), FanColour);
    // The faint circle the blade tips sweep, where a ball is thrown.
    engine::SceneObject& sweep = AddChild(root, "Sweep");
    sweep.transform().localPosition({0.0F, RingLift, 0.0F});
    AddMesh(sweep, engine::MeshShape::Ring(RingInnerRadius), FanSweepColour);
    root.AddBehaviour<FanBehaviour>();
}

}  // namespace

void RegisterBoardPieceTemplates(engine::TemplateRegistry& templates, engine::PhysicsWorld& physics,
                                 engine::TweenManager& tweens, Contexts& contexts) {
    // Each lambda copies the struct, as this local is gone once the function returns. The copies
    // still refer to the caller's own objects.
    const PieceServices services{physics, tweens, contexts};
    templates.Register("Obstacle", [services](engine::SceneObject& root) { BuildObstacle(root, services); });
    templates.Register("Wall", [services](engine::SceneObject& root) { BuildWall(root, services); });
    templates.Register("Band", [services](engine::SceneObject& root) { BuildBand(root, services); });
    templates.Register("Circle", BuildCircle);
    templates.Register("Fan", BuildFan);
}
