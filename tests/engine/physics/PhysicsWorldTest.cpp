/*
 * Checks the queries of a PhysicsWorld (sphere sweeps and casts, rays and overlaps) against
 * distances, points and normals worked out by hand. Colliders are placed through the fixture,
 * which gives them a pose, adds them to the world and keeps them alive for the test. A sweep's
 * distance is how far the sphere's centre travels before touching, so it falls short of the
 * surface by the radius, while the hit point lies on the surface itself. Tests that reuse one spot
 * disable the earlier collider first, so that only the shape in question can answer.
 */
#include "engine/physics/PhysicsWorld.h"

#include <array>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"

namespace engine {
namespace {

// Has every layer bit set, so it filters out no collider.
constexpr std::uint32_t kAll = 0xFFFFFFFFU;
// The constructor takes w first, which makes this the identity rotation.
const glm::quat kNoTurn(1.0F, 0.0F, 0.0F, 0.0F);

glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0F, 1.0F, 0.0F));
}

// Declares world_ before colliders_, so the colliders are destroyed first, while they are still in
// the world.
class PhysicsWorldTest : public ::testing::Test {
  protected:
    // Sets the pose before adding, so the world first sees the collider where it belongs. The
    // returned reference stays valid as the vector grows, because only the owning pointers move,
    // not the colliders.
    Collider& Place(std::unique_ptr<Collider> collider, glm::vec3 position, glm::quat rotation = kNoTurn,
                    glm::vec3 scale = glm::vec3(1.0F)) {
        collider->SetWorldPose(position, rotation, scale);
        world_.Add(*collider);
        colliders_.push_back(std::move(collider));
        // The parameter is empty after the move, so the collider is reached through the vector.
        return *colliders_.back();
    }
    Collider& PlaceBox(glm::vec3 position, int layer = 0) {
        return Place(Collider::Box(glm::vec3(1.0F), layer), position);
    }

    PhysicsWorld world_;
    std::vector<std::unique_ptr<Collider>> colliders_;
};

TEST_F(PhysicsWorldTest, SweepAnswersTheFirstContactAlongThePath) {
    // Added out of order along the path, so neither the first nor the last one added is the right
    // answer.
    Collider& far = PlaceBox({9.0F, 0.0F, 0.0F});
    Collider& near = PlaceBox({3.0F, 0.0F, 0.0F});
    Collider& middle = PlaceBox({6.0F, 0.0F, 0.0F});
    PlaceBox({3.0F, 0.0F, 4.0F});  // beside the path

    const auto hit = world_.SphereSweep({0.0F, 0.0F, 0.0F}, 0.5F, {1.0F, 0.0F, 0.0F}, 20.0F, kAll);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &near);
    // The near face is at 2.5 and the radius is 0.5, so the centre stops at 2 while the contact
    // point lies at 2.5.
    EXPECT_NEAR(hit->distance, 2.0F, 1e-5F);
    EXPECT_NEAR(hit->point.x, 2.5F, 1e-5F);

    // Disabling takes effect on the next query, with no step between; the box behind then answers.
    near.enabled(false);
    const auto next = world_.SphereSweep({0.0F, 0.0F, 0.0F}, 0.5F, {1.0F, 0.0F, 0.0F}, 20.0F, kAll);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->collider, &middle);
    EXPECT_NE(next->collider, &far);
}

TEST_F(PhysicsWorldTest, SweepRespectsItsRangeAndDirection) {
    PlaceBox({3.0F, 0.0F, 0.0F});
    // The contact is at distance 2.
    EXPECT_FALSE(world_.SphereSweep({0.0F, 0.0F, 0.0F}, 0.5F, {1.0F, 0.0F, 0.0F}, 1.99F, kAll).has_value());
    EXPECT_TRUE(world_.SphereSweep({0.0F, 0.0F, 0.0F}, 0.5F, {1.0F, 0.0F, 0.0F}, 2.01F, kAll).has_value());
    EXPECT_FALSE(world_.SphereSweep({0.0F, 0.0F, 0.0F}, 0.5F, {-1.0F, 0.0F, 0.0F}, 20.0F, kAll).has_value());
    // Direction length does not matter.
    const auto hit = world_.SphereSweep({0.0F, 0.0F, 0.0F}, 0.5F, {7.0F, 0.0F, 0.0F}, 20.0F, kAll);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 2.0F, 1e-5F);
}

TEST_F(PhysicsWorldTest, SweepSkipsCollidersItStartsInside) {
    // Spans -0.3 to 0.7 in x and so holds the sphere's starting centre. Were it reported, a sphere
    // that begins inside something could never leave it.
    Collider& around = PlaceBox({0.2F, 0.0F, 0.0F});
    Collider& ahead = PlaceBox({4.0F, 0.0F, 0.0F});
    const auto hit = world_.SphereSweep({0.0F, 0.0F, 0.0F}, 0.5F, {1.0F, 0.0F, 0.0F}, 10.0F, kAll);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &ahead);
    EXPECT_NE(hit->collider, &around);

    // A ball resting exactly against a wall is not inside it: moving into it hits at once.
    const auto touching = world_.SphereSweep({2.5F + 0.5F, 0.0F, 0.0F}, 0.5F, {1.0F, 0.0F, 0.0F}, 1.0F, kAll);
    ASSERT_TRUE(touching.has_value());
    EXPECT_EQ(touching->collider, &ahead);
    EXPECT_NEAR(touching->distance, 0.0F, 1e-4F);
    // Within the tolerance of resting contact, a slightly sunken ball is still stopped.
    const auto sunken = world_.SphereSweep({3.0F + 5e-5F, 0.0F, 0.0F}, 0.5F, {1.0F, 0.0F, 0.0F}, 1.0F, kAll);
    ASSERT_TRUE(sunken.has_value());
    EXPECT_EQ(sunken->collider, &ahead);
    EXPECT_NEAR(sunken->distance, 0.0F, 1e-4F);
}

struct HeadOnCase {
    const char* name;
    glm::vec3 direction;
    glm::quat rotation;
};

// GoogleTest finds this by its name and argument type and prints the case's name in place of its
// raw bytes.
void PrintTo(const HeadOnCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds only the parameter interface, because the fixture already derives from testing::Test and
// TestWithParam would bring in that base a second time.
class HeadOnNormalTest : public PhysicsWorldTest, public ::testing::WithParamInterface<HeadOnCase> {};

TEST_P(HeadOnNormalTest, FaceNormalIsExactlyOppositeTheSweep) {
    const HeadOnCase& c = GetParam();
    // A regular octagon with flat sides facing ±x and ±z.
    const float a = 0.9238795F;
    const float b = 0.3826834F;
    const std::array<glm::vec2, 8> octagon = {glm::vec2{a, -b}, {a, b},   {b, a},   {-b, a},
                                              {-a, b},          {-a, -b}, {-b, -a}, {b, -a}};
    const glm::vec3 centre(0.0F);
    // All four shapes share one centre, so the loop below enables a single one at a time.
    const std::array<Collider*, 4> shapes = {
        &Place(Collider::Box({2.0F, 1.0F, 2.0F}), centre, c.rotation),
        &Place(Collider::Sphere(1.0F), centre, c.rotation),
        &Place(Collider::Cylinder(1.0F, 1.0F), centre, c.rotation),
        &Place(Collider::Prism(octagon, 1.0F), centre, c.rotation),
    };
    const glm::vec3 origin = centre - c.direction * 5.0F;
    for (Collider* shape : shapes) {
        for (Collider* other : shapes) {
            other->enabled(other == shape);
        }
        const int kind = static_cast<int>(shape->shape().kind());
        const auto hit = world_.SphereSweep(origin, 0.25F, c.direction, 10.0F, kAll);
        ASSERT_TRUE(hit.has_value()) << c.name;
        // Compared exactly, so rounding from the turned quaternions must not show in the normal.
        // Negative zeros in the negated direction still compare equal to zero.
        EXPECT_EQ(hit->normal, -c.direction) << c.name << " shape " << kind;
        // The contact is on the surface, and the sphere stopped where it touches it.
        EXPECT_NEAR(shape->ClosestSurfacePoint(hit->point).distance, 0.0F, 1e-5F)
            << c.name << " shape " << kind;
        // At contact the sphere's centre is one radius from the contact point.
        EXPECT_NEAR(glm::distance(origin + c.direction * hit->distance, hit->point), 0.25F, 1e-5F)
            << c.name << " shape " << kind;
        // A ray has no radius, so its hit point must lie on the path itself, at the reported
        // distance.
        const auto ray = world_.Raycast({origin, c.direction}, 10.0F, kAll);
        ASSERT_TRUE(ray.has_value()) << c.name;
        EXPECT_EQ(ray->normal, -c.direction) << c.name << " ray, shape " << kind;
        EXPECT_NEAR(glm::distance(origin + c.direction * ray->distance, ray->point), 0.0F, 1e-5F)
            << c.name << " ray, shape " << kind;
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, HeadOnNormalTest,
                         ::testing::Values(HeadOnCase{"along +x", {1.0F, 0.0F, 0.0F}, kNoTurn},
                                           HeadOnCase{"along -z", {0.0F, 0.0F, -1.0F}, kNoTurn},
                                           HeadOnCase{"down", {0.0F, -1.0F, 0.0F}, kNoTurn},
                                           HeadOnCase{"turned a quarter", {1.0F, 0.0F, 0.0F}, Yaw(90.0F)},
                                           HeadOnCase{
                                               "turned half round", {0.0F, -1.0F, 0.0F}, Yaw(180.0F)}));

TEST_F(PhysicsWorldTest, HitOnARimPointsFromTheRimToTheSphere) {
    const float a = 0.9238795F;
    const float b = 0.3826834F;
    const std::array<glm::vec2, 8> octagon = {glm::vec2{a, -b}, {a, b},   {b, a},   {-b, a},
                                              {-a, b},          {-a, -b}, {-b, -a}, {b, -a}};
    struct Rim {
        std::unique_ptr<Collider> collider;
        float x;  // the rim runs at (x, 0.5)
    };
    // A plain array, since Rim owns a unique_ptr and could not be copied out of an initializer
    // list into a vector.
    Rim rims[] = {{Collider::Box({2.0F, 1.0F, 2.0F}), 1.0F},
                  {Collider::Cylinder(1.0F, 1.0F), 1.0F},
                  {Collider::Prism(octagon, 1.0F), a}};
    const glm::vec3 diagonal = glm::normalize(glm::vec3(1.0F, 1.0F, 0.0F));
    for (Rim& rim : rims) {
        Collider& collider = Place(std::move(rim.collider), glm::vec3(0.0F));
        const glm::vec3 edge(rim.x, 0.5F, 0.0F);
        // Comes in at 45 degrees between the side and the top face, so the edge is the nearest
        // feature and the normal is the diagonal, not either face's. From 3 units out, the centre
        // stops after 3 - 0.25 = 2.75.
        const auto hit = world_.SphereSweep(edge + diagonal * 3.0F, 0.25F, -diagonal, 10.0F, kAll);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(glm::distance(hit->normal, diagonal), 0.0F, 1e-5F) << rim.x;
        EXPECT_NEAR(glm::distance(hit->point, edge), 0.0F, 1e-5F) << rim.x;
        EXPECT_NEAR(hit->distance, 2.75F, 1e-5F) << rim.x;
        // The next shape is placed on the same spot, so this one must stop answering.
        collider.enabled(false);
    }
}

struct GrazeCase {
    const char* name;
    // A function and not a collider, because test parameters are copied and a unique_ptr cannot
    // be. Each run makes its own.
    std::unique_ptr<Collider> (*make)();
    glm::quat rotation;
    glm::vec3 edge;     // a point of the sharp edge or corner passed, unturned
    glm::vec3 away;     // unit, from that point to the path's nearest approach, unturned
    glm::vec3 heading;  // unit, across away
};

void PrintTo(const GrazeCase& c, std::ostream* out) {
    *out << c.name;
}

class GrazeTest : public PhysicsWorldTest, public ::testing::WithParamInterface<GrazeCase> {};

// A sphere passing a sharp edge a hair inside its radius touches it exactly where it
// first comes within the radius; a hair outside, nothing is found.
TEST_P(GrazeTest, SweepTouchesWithinTheRadiusAndNothingBeyond) {
    constexpr float kRadius = 0.25F;
    constexpr float kLead = 2.0F;
    const GrazeCase& c = GetParam();
    // Placed away from the origin, so that an error in moving between world and local space would
    // show.
    Collider& collider = Place(c.make(), glm::vec3(0.5F, 0.0F, -0.5F), c.rotation);
    const glm::vec3 centre = collider.position();
    // The case gives its vectors for the unturned shape; they turn along with it.
    const glm::vec3 away = c.rotation * c.away;
    const glm::vec3 heading = c.rotation * c.heading;
    // The path's nearest approach is 0.2495 from the edge in the first round and 0.2505 in the
    // second, either side of the 0.25 radius.
    for (const float miss : {-5e-4F, 5e-4F}) {
        const glm::vec3 nearest = centre + c.rotation * c.edge + away * (kRadius + miss);
        // Starts two units before the nearest approach. For a straight edge crossed squarely,
        // contact comes sqrt(0.25² - 0.2495²) = 0.016 before that point, after about 1.984 units
        // of travel.
        const glm::vec3 origin = nearest - heading * kLead;
        const auto hit = world_.SphereSweep(origin, kRadius, heading, kLead * 2.0F, kAll);
        if (miss > 0.0F) {
            EXPECT_FALSE(hit.has_value()) << "passing beyond the radius";
            continue;
        }
        ASSERT_TRUE(hit.has_value()) << "passing within the radius";
        EXPECT_EQ(hit->collider, &collider);
        const glm::vec3 at = origin + heading * hit->distance;
        EXPECT_NEAR(collider.ClosestSurfacePoint(at).distance, kRadius, 1e-4F);
        // Slightly earlier on the path the sphere must still be clear, which shows that this is
        // the first contact and not one found deeper in.
        EXPECT_GT(collider.ClosestSurfacePoint(at - heading * 2e-3F).distance, kRadius);
        EXPECT_NEAR(glm::distance(hit->point, at - hit->normal * kRadius), 0.0F, 1e-4F);
    }
}

// These makers are plain functions, so that their addresses fit the make pointer of a GrazeCase.
std::unique_ptr<Collider> UnitBox() {
    return Collider::Box(glm::vec3(1.0F));
}
std::unique_ptr<Collider> UnitCylinder() {
    return Collider::Cylinder(0.5F, 1.0F);
}
std::unique_ptr<Collider> Pentagon() {
    // The corners lie on a circle of radius 0.5, the first on the +x axis. That is the corner the
    // pentagon case passes.
    static const std::array<glm::vec2, 5> corners = {
        glm::vec2{0.5F, 0.0F}, {0.155F, 0.476F}, {-0.405F, 0.294F}, {-0.405F, -0.294F}, {0.155F, -0.476F}};
    return Collider::Prism(corners, 1.0F);
}

const glm::vec3 kX(1.0F, 0.0F, 0.0F);
const glm::vec3 kY(0.0F, 1.0F, 0.0F);
const glm::vec3 kZ(0.0F, 0.0F, 1.0F);

// In each case heading is perpendicular to away, for example (2, 0, 1) and (-1, 0, 2), whose dot
// product is 0. Otherwise the point built from away would not be the path's nearest approach, and
// the small miss would mean nothing.
INSTANTIATE_TEST_SUITE_P(
    SharpEdges, GrazeTest,
    ::testing::Values(GrazeCase{"box upright edge",
                                &UnitBox,
                                kNoTurn,
                                {0.5F, 0.0F, -0.5F},
                                glm::normalize(glm::vec3(1.0F, 0.0F, -1.0F)),
                                glm::normalize(glm::vec3(1.0F, 0.0F, 1.0F))},
                      GrazeCase{"box upright edge turned",
                                &UnitBox,
                                Yaw(33.0F),
                                {0.5F, 0.0F, 0.5F},
                                glm::normalize(glm::vec3(2.0F, 0.0F, 1.0F)),
                                glm::normalize(glm::vec3(-1.0F, 0.0F, 2.0F))},
                      GrazeCase{"box top edge",
                                &UnitBox,
                                kNoTurn,
                                {0.5F, 0.5F, 0.0F},
                                glm::normalize(glm::vec3(1.0F, 1.0F, 0.0F)),
                                glm::normalize(glm::vec3(1.0F, -1.0F, 0.0F))},
                      GrazeCase{"box top corner",
                                &UnitBox,
                                kNoTurn,
                                {0.5F, 0.5F, -0.5F},
                                glm::normalize(glm::vec3(1.0F, 1.0F, -1.0F)),
                                glm::normalize(glm::vec3(1.0F, 0.0F, 1.0F))},
                      GrazeCase{"pentagon corner turned", &Pentagon, Yaw(20.0F), {0.5F, 0.0F, 0.0F}, kX, kZ},
                      GrazeCase{"cylinder side", &UnitCylinder, kNoTurn, {0.0F, 0.0F, -0.5F}, -kZ, kX},
                      GrazeCase{"cylinder rim, level",
                                &UnitCylinder,
                                kNoTurn,
                                {0.0F, 0.5F, -0.5F},
                                glm::normalize(glm::vec3(0.0F, 1.0F, -1.0F)),
                                kX},
                      GrazeCase{"cylinder rim, falling",
                                &UnitCylinder,
                                kNoTurn,
                                {0.5F, 0.5F, 0.0F},
                                glm::normalize(glm::vec3(1.0F, 1.0F, 0.0F)),
                                glm::normalize(glm::vec3(1.0F, -1.0F, 0.0F))}));

TEST_F(PhysicsWorldTest, OneSweepAnswersTheNearestContactOfEveryMask) {
    Collider& near_wall = PlaceBox({2.0F, 0.0F, 0.0F}, 1);
    PlaceBox({4.0F, 0.0F, 0.0F}, 1);
    Collider& obstacle = PlaceBox({6.0F, 0.0F, 0.0F}, 2);
    // One mask per layer, answered at the same index in hits. Nothing is placed on layer 3, so the
    // last entry has to stay empty.
    const std::array<std::uint32_t, 3> masks{1U << 1U, 1U << 2U, 1U << 3U};
    std::array<std::optional<SweepHit>, 3> hits;

    // The search cannot end at its first contact: the wall at distance 1 settles the first mask,
    // but the second mask's only box lies behind both walls.
    world_.SphereSweep({0.0F, 0.0F, 0.0F}, 0.5F, {1.0F, 0.0F, 0.0F}, 10.0F, masks, hits);

    ASSERT_TRUE(hits[0].has_value());
    ASSERT_TRUE(hits[1].has_value());
    EXPECT_FALSE(hits[2].has_value());
    EXPECT_EQ(hits[0]->collider, &near_wall);
    EXPECT_NEAR(hits[0]->distance, 1.0F, 1e-5F);
    EXPECT_EQ(hits[1]->collider, &obstacle);
    // The near face at 5.5 less the radius gives 5; the walls in between do not block this mask.
    EXPECT_NEAR(hits[1]->distance, 5.0F, 1e-5F);
}

TEST_F(PhysicsWorldTest, ObliqueHitOnATurnedFaceGivesThatFacesNormal) {
    const glm::quat turn = Yaw(30.0F);
    Place(Collider::Box({2.0F, 1.0F, 2.0F}), {1.0F, 0.0F, 2.0F}, turn);
    const glm::vec3 face_normal = turn * glm::vec3(1.0F, 0.0F, 0.0F);
    // Leans 0.3 sideways for each unit towards the face. Closing the gap of 4 - 1 - 0.25 = 2.75
    // shifts the sphere by 0.825, still within the face's half width of 1, so it meets the face
    // and not the edge.
    const glm::vec3 direction = glm::normalize(-face_normal + turn * glm::vec3(0.0F, 0.0F, 0.3F));
    const auto hit =
        world_.SphereSweep(glm::vec3(1.0F, 0.0F, 2.0F) + face_normal * 4.0F, 0.25F, direction, 10.0F, kAll);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(glm::distance(hit->normal, face_normal), 0.0F, 1e-5F);
    // The contact lies on the face plane, one unit from the centre.
    EXPECT_NEAR(glm::dot(hit->point - glm::vec3(1.0F, 0.0F, 2.0F), face_normal), 1.0F, 1e-4F);
}

TEST_F(PhysicsWorldTest, OverlapFillsNoMoreThanTheBuffer) {
    // The centres run from 0 to 1.2, so the last box begins at 0.7 and the sphere, which spans 0
    // to 1, touches all five.
    for (int i = 0; i < 5; ++i) {
        PlaceBox({0.3F * static_cast<float>(i), 0.0F, 0.0F});
    }
    PlaceBox({5.0F, 0.0F, 0.0F});  // out of reach

    std::array<Collider*, 4> storage = {nullptr, nullptr, nullptr, nullptr};
    // Only three of the four slots are passed on, and the fourth must stay null to show that
    // nothing is written past the end.
    const int count = world_.SphereOverlap({0.5F, 0.0F, 0.0F}, 0.5F, kAll, std::span(storage).first(3));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(storage[3], nullptr);
    // The three results must differ, since one collider entered twice would also fill the buffer.
    EXPECT_NE(storage[0], storage[1]);
    EXPECT_NE(storage[1], storage[2]);
    EXPECT_NE(storage[0], storage[2]);

    std::array<Collider*, 8> roomy{};
    EXPECT_EQ(world_.SphereOverlap({0.5F, 0.0F, 0.0F}, 0.5F, kAll, roomy), 5);
    // An empty buffer is accepted and gives 0, although boxes are in reach.
    EXPECT_EQ(world_.SphereOverlap({0.5F, 0.0F, 0.0F}, 0.5F, kAll, {}), 0);
}

TEST_F(PhysicsWorldTest, OverlapUsesTheExactShapeNotItsBounds) {
    Collider& ball = Place(Collider::Sphere(1.0F), {0.0F, 0.0F, 0.0F});
    std::array<Collider*, 2> found{};
    // Inside the sphere's bounding box, but 0.27 beyond its surface at the corner.
    EXPECT_EQ(world_.SphereOverlap({0.9F, 0.9F, 0.0F}, 0.0F, kAll, found), 0);
    EXPECT_EQ(world_.SphereOverlap({0.9F, 0.9F, 0.0F}, 0.3F, kAll, found), 1);
    EXPECT_EQ(found[0], &ball);
}

TEST_F(PhysicsWorldTest, LayerMasksFilterEveryQuery) {
    Collider& low = PlaceBox({3.0F, 0.0F, 0.0F}, 2);
    // Nearer than the other box and on the highest layer, which needs the top bit of an unsigned
    // mask.
    Collider& top = PlaceBox({2.0F, 0.0F, 0.0F}, 31);
    const Ray ray{{0.0F, 0.0F, 0.0F}, {1.0F, 0.0F, 0.0F}};
    std::array<Collider*, 4> found{};

    // The box on layer 31 stands in the way but is not in the mask, so the sweep goes on to the
    // one behind it.
    EXPECT_EQ(world_.SphereSweep(ray.origin, 0.1F, ray.direction, 10.0F, 1U << 2)->collider, &low);
    EXPECT_EQ(world_.Raycast(ray, 10.0F, 1U << 31)->collider, &top);
    EXPECT_EQ(world_.SphereCast(ray, 0.1F, 10.0F, kAll)->collider, &top);
    EXPECT_FALSE(world_.Raycast(ray, 10.0F, ~((1U << 2) | (1U << 31))).has_value());
    // The two boxes share a face at x = 2.5, so the sphere there touches both and the mask alone
    // decides what is counted.
    EXPECT_EQ(world_.SphereOverlap({2.5F, 0.0F, 0.0F}, 0.1F, 1U << 31, found), 1);
    EXPECT_EQ(found[0], &top);

    // Changing the layer of a collider already in the world has to reach the next query without
    // adding it again.
    low.layer(31);
    EXPECT_EQ(world_.SphereOverlap({2.5F, 0.0F, 0.0F}, 0.1F, 1U << 31, found), 2);
    EXPECT_EQ(world_.SphereOverlap({2.5F, 0.0F, 0.0F}, 0.1F, 1U << 2, found), 0);
}

TEST_F(PhysicsWorldTest, CameraRayHitsTheNearestSurface) {
    Collider& ground = Place(Collider::Box({9.0F, 0.2F, 9.2F}), {0.0F, -0.1F, 0.0F});
    Collider& pop = Place(Collider::Sphere(0.3F), {1.0F, 0.3F, -2.0F});
    const glm::vec3 eye(0.0F, 12.0F, -6.0F);

    // The direction is simply target minus eye, not a unit vector, while distances are still
    // compared in world units.
    const auto on_pop = world_.Raycast({eye, glm::vec3(1.0F, 0.3F, -2.0F) - eye}, 1000.0F, kAll);
    ASSERT_TRUE(on_pop.has_value());
    EXPECT_EQ(on_pop->collider, &pop);
    // The ray is aimed at the ball's centre, so it meets the surface one radius short of it.
    EXPECT_NEAR(glm::distance(on_pop->point, glm::vec3(1.0F, 0.3F, -2.0F)), 0.3F, 1e-5F);

    const auto on_ground = world_.Raycast({eye, glm::vec3(-2.0F, 0.0F, 3.0F) - eye}, 1000.0F, kAll);
    ASSERT_TRUE(on_ground.has_value());
    EXPECT_EQ(on_ground->collider, &ground);
    EXPECT_NEAR(on_ground->point.x, -2.0F, 1e-4F);
    EXPECT_NEAR(on_ground->point.z, 3.0F, 1e-4F);
    EXPECT_EQ(on_ground->normal, glm::vec3(0.0F, 1.0F, 0.0F));
    EXPECT_NEAR(on_ground->distance, glm::distance(eye, glm::vec3(-2.0F, 0.0F, 3.0F)), 1e-4F);

    // A wider cast picks the pop up even when the ray itself passes beside it.
    const glm::vec3 beside(1.45F, 0.3F, -2.0F);
    // This ray passes about 0.45 from the ball's centre. That is outside its radius of 0.3, but
    // within 0.3 + 0.25 for the wider cast.
    EXPECT_EQ(world_.Raycast({eye, beside - eye}, 1000.0F, kAll)->collider, &ground);
    EXPECT_EQ(world_.SphereCast({eye, beside - eye}, 0.25F, 1000.0F, kAll)->collider, &pop);
}

TEST_F(PhysicsWorldTest, PrismFollowsItsPolygonNotItsBounds) {
    // A right triangle in x–z, given in both windings: its long side faces the far corner of the bounds.
    const std::array<glm::vec2, 3> windings[] = {{glm::vec2{0.0F, 0.0F}, {2.0F, 0.0F}, {0.0F, 2.0F}},
                                                 {glm::vec2{0.0F, 2.0F}, {2.0F, 0.0F}, {0.0F, 0.0F}}};
    for (const auto& triangle : windings) {
        Collider& prism = Place(Collider::Prism(triangle, 1.0F), {0.0F, 0.0F, 0.0F});
        std::array<Collider*, 1> found{};

        // The point is inside the triangle's bounding square but about 0.85 beyond the long side,
        // which runs along x + z = 2.
        EXPECT_EQ(world_.SphereOverlap({1.6F, 0.0F, 1.6F}, 0.1F, kAll, found), 0);
        // The prism reaches 0.5 above its centre. A sphere at height 0.4 is inside it, while one
        // at 0.6 with radius 0.05 stays clear of the top.
        EXPECT_EQ(world_.SphereOverlap({0.5F, 0.4F, 0.5F}, 0.05F, kAll, found), 1);
        EXPECT_EQ(world_.SphereOverlap({0.5F, 0.6F, 0.5F}, 0.05F, kAll, found), 0);

        // Swept straight at the long side, the sphere meets it with the side's normal.
        const glm::vec3 slant = glm::normalize(glm::vec3(1.0F, 0.0F, 1.0F));
        const auto hit =
            world_.SphereSweep(glm::vec3(1.0F, 0.0F, 1.0F) + slant * 3.0F, 0.25F, -slant, 10.0F, kAll);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider, &prism);
        EXPECT_NEAR(glm::distance(hit->normal, slant), 0.0F, 1e-6F);
        EXPECT_NEAR(hit->distance, 2.75F, 1e-5F);
        EXPECT_NEAR(glm::distance(hit->point, glm::vec3(1.0F, 0.0F, 1.0F)), 0.0F, 1e-5F);
        // Both triangles cover the same area, so the first must not answer for the second.
        prism.enabled(false);
    }
}

TEST_F(PhysicsWorldTest, ScaleAndMovesReachTheQueries) {
    Collider& box = PlaceBox({3.0F, 0.0F, 0.0F});
    // Scaled by 3 in x, the box is 1.5 deep on each side of its centre. Its near face moves to
    // 1.5, and the sphere stops at 1.
    box.SetWorldPose({3.0F, 0.0F, 0.0F}, kNoTurn, {3.0F, 1.0F, 1.0F});
    auto hit = world_.SphereSweep({0.0F, 0.0F, 0.0F}, 0.5F, {1.0F, 0.0F, 0.0F}, 10.0F, kAll);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 1.0F, 1e-5F);

    // Leaving out the scale sets it back to 1 instead of keeping 3, which is why the distance
    // below is 3 - 0.5 - 0.5 = 2.
    box.SetWorldPose({-3.0F, 0.0F, 0.0F}, kNoTurn);
    EXPECT_FALSE(world_.SphereSweep({0.0F, 0.0F, 0.0F}, 0.5F, {1.0F, 0.0F, 0.0F}, 10.0F, kAll).has_value());
    hit = world_.SphereSweep({0.0F, 0.0F, 0.0F}, 0.5F, {-1.0F, 0.0F, 0.0F}, 10.0F, kAll);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 2.0F, 1e-5F);

    // A sphere takes its largest scale: radius 0.5 scaled by 2 reaches from z = 4 to z = 3.
    Place(Collider::Sphere(0.5F), {0.0F, 0.0F, 4.0F}, kNoTurn, {1.0F, 2.0F, 0.5F});
    hit = world_.SphereSweep({0.0F, 0.0F, 0.0F}, 0.5F, {0.0F, 0.0F, 1.0F}, 10.0F, kAll);
    ASSERT_TRUE(hit.has_value());
    // The surface at z = 3 less the sphere's own radius of 0.5.
    EXPECT_NEAR(hit->distance, 2.5F, 1e-5F);
}

TEST_F(PhysicsWorldTest, DisabledAndRemovedCollidersAreNotFound) {
    Collider& box = PlaceBox({0.0F, 0.0F, 0.0F});
    std::array<Collider*, 1> found{};
    // A disabled collider stays in the world and can be switched on again, whereas Remove below
    // ends its membership.
    box.enabled(false);
    EXPECT_EQ(world_.SphereOverlap({0.0F, 0.0F, 0.0F}, 0.1F, kAll, found), 0);
    box.enabled(true);
    EXPECT_EQ(world_.SphereOverlap({0.0F, 0.0F, 0.0F}, 0.1F, kAll, found), 1);
    world_.Remove(box);
    EXPECT_EQ(world_.SphereOverlap({0.0F, 0.0F, 0.0F}, 0.1F, kAll, found), 0);
    // The fixture still owns the collider, so it can be read after its removal; only its link to
    // the world is gone.
    EXPECT_EQ(box.world(), nullptr);
    EXPECT_EQ(world_.colliderCount(), 0U);
}

}  // namespace
}  // namespace engine
