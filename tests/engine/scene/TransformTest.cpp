/*
 * Checks the transform hierarchy against poses worked out by hand and against a plain
 * recomputation up the parent chain. The Euler tests fix the turning order and handedness that the
 * later expected values rest on. The fixture gives each test an unparented parent_ and child_ in a
 * fresh scene. ChainMatrix and ChainRotation rebuild the world pose from local values alone, so a
 * world answer left over from before a change shows up as a difference.
 */
#include "engine/scene/Transform.h"

#include <functional>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/EulerAngles.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Compares component by component, so angles are not wrapped: 359.99 and 0 count as far apart.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4F) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public ::testing::Test {
  protected:
    // The order of these members matters: the scene is built from the time, and the two references
    // point to objects that the scene creates.
    Time time_;
    Scene scene_{time_};
    Transform& parent_ = scene_.CreateObject("parent").transform();
    Transform& child_ = scene_.CreateObject("child").transform();
};

TEST(EulerAnglesTest, AppliesRollThenPitchThenYaw) {
    // Heading 90 turns forward to the right; pitch 90 turns forward down (left-handed, y up).
    ExpectNear(EulerAngles::ToQuaternion({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(EulerAngles::ToQuaternion({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    // Order: roll 90 takes right to up, pitch 90 takes up to forward, yaw 90 takes forward to right.
    ExpectNear(EulerAngles::ToQuaternion({90, 90, 90}) * glm::vec3(1, 0, 0), {1, 0, 0});
    // Roll takes right to up, and with no pitch the yaw turns about that same vertical axis, so
    // the result stays up.
    ExpectNear(EulerAngles::ToQuaternion({0, 90, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(EulerAnglesTest, DecomposesBackIntoTheSameAngles) {
    // These angles lie from 0 up to below 360 and keep the pitch off straight up and down, so the
    // same three numbers can be expected back.
    const glm::vec3 cases[] = {{10, 20, 30}, {350, 180, 5}, {45, 300, 270}, {0, 0, 0}, {80, 10, 200}};
    for (const glm::vec3& degrees : cases) {
        SCOPED_TRACE(testing::Message() << degrees.x << "," << degrees.y << "," << degrees.z);
        ExpectNear(EulerAngles::FromQuaternion(EulerAngles::ToQuaternion(degrees)), degrees, 1e-2F);
    }
    // Straight down: the decomposition is not unique, but it must give the same orientation.
    const glm::quat locked = EulerAngles::ToQuaternion({90, 30, 40});
    const glm::quat again = EulerAngles::ToQuaternion(EulerAngles::FromQuaternion(locked));
    ExpectNear(again * glm::vec3(1, 2, 3), locked * glm::vec3(1, 2, 3), 1e-2F);
}

TEST_F(TransformTest, ChildOfRotatedScaledParentLandsWhereExpected) {
    parent_.localPosition({10, 0, 0});
    parent_.localEulerAngles({0, 90, 0});
    parent_.localScale({2, 2, 2});
    child_.SetParent(&parent_, false);
    child_.localPosition({0, 1, 1});
    child_.localEulerAngles({0, 90, 0});

    // Local forward 1 scaled to 2 and turned to +x; local up 1 scaled to 2.
    ExpectNear(child_.position(), {12, 2, 0});
    // Both yaws turn about the vertical, so they add up: 90 + 90 = 180, which points the child's
    // forward to -z.
    ExpectNear(child_.eulerAngles(), {0, 180, 0});
    ExpectNear(child_.lossyScale(), {2, 2, 2});
    ExpectNear(child_.forward(), {0, 0, -1});
    // One unit along the child's forward is scaled to 2 and runs to -z, from (12, 2, 0) to (12, 2,
    // -2).
    ExpectNear(glm::vec3(child_.localToWorldMatrix() * glm::vec4(0, 0, 1, 1)), {12, 2, -2});

    child_.position({10, 0, -4});
    // The world offset from the parent is (0, 0, -4). Undoing the yaw of 90 gives (4, 0, 0), and
    // dividing by the scale of 2 gives (2, 0, 0).
    ExpectNear(child_.localPosition(), {2, 0, 0});
    ExpectNear(child_.InverseTransformPoint(child_.TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPoseAsAsked) {
    parent_.localPosition({0, 0, 5});
    parent_.localEulerAngles({0, 180, 0});
    parent_.localScale({2, 1, 1});
    child_.localPosition({1, 0, 0});

    child_.SetParent(&parent_, true);
    ExpectNear(child_.position(), {1, 0, 0});
    // The offset (1, 0, -5) turned back by 180 is (-1, 0, 5), and the parent's x scale of 2 halves
    // x to -0.5.
    ExpectNear(child_.localPosition(), {-0.5F, 0, 5});
    ExpectNear(child_.eulerAngles(), {0, 0, 0});
    // The world scale stays 1, so the local x scale has to make up for the parent's 2.
    ExpectNear(child_.lossyScale(), {1, 1, 1});

    // With false the local numbers are kept, and without a parent they become the world position.
    // Attaching again the same way brings back (1, 0, 0).
    child_.SetParent(nullptr, false);
    ExpectNear(child_.position(), {-0.5F, 0, 5});

    child_.SetParent(&parent_, false);
    ExpectNear(child_.localPosition(), {-0.5F, 0, 5});
    ExpectNear(child_.position(), {1, 0, 0});
    EXPECT_EQ(parent_.childCount(), 1U);
    EXPECT_EQ(parent_.Find("child"), &child_);
}

TEST_F(TransformTest, ACycleIsABrokenInvariant) {
    child_.SetParent(&parent_);
    // A death test runs its statement in a child process, so the hierarchy in this process is left
    // as it was.
    EXPECT_DEATH(parent_.SetParent(&child_),
                 "'parent' cannot become a child of itself or of its own descendant 'child'");
    EXPECT_DEATH(parent_.SetParent(&parent_), "cannot become a child of itself");
    EXPECT_EQ(parent_.parent(), nullptr);
}

TEST_F(TransformTest, PoseVersionFollowsOwnAndAncestorChanges) {
    child_.SetParent(&parent_);
    Transform& other = scene_.CreateObject("other").transform();

    // Versions are compared just for being equal or different; the tests do not rely on their size
    // or on how far they step.
    auto version = child_.poseVersion();
    parent_.localPosition({1, 0, 0});
    EXPECT_NE(child_.poseVersion(), version);

    version = child_.poseVersion();
    // A change to an unrelated transform must leave the version alone, or whoever compares
    // versions would redo work for nothing.
    other.localPosition({1, 0, 0});
    EXPECT_EQ(child_.poseVersion(), version);

    // Moving under an older parent must still register as a change.
    child_.SetParent(&other);
    EXPECT_NE(child_.poseVersion(), version);
    version = child_.poseVersion();
    child_.localRotation(glm::angleAxis(0.5F, glm::vec3(0, 1, 0)));
    EXPECT_NE(child_.poseVersion(), version);
}

// Walks the chain afresh, as the world pose is defined.
glm::mat4 ChainMatrix(const Transform& transform) {
    // Scale applies first, then rotation, then translation, since the rightmost factor reaches the
    // point first.
    glm::mat4 local = glm::translate(glm::mat4(1.0F), transform.localPosition()) *
                      glm::mat4_cast(transform.localRotation());
    local = glm::scale(local, transform.localScale());
    return transform.parent() == nullptr ? local : ChainMatrix(*transform.parent()) * local;
}

// Multiplies rotations alone, leaving scale out, because a transformed direction must not be
// stretched or skewed by uneven scales.
glm::quat ChainRotation(const Transform& transform) {
    return transform.parent() == nullptr ? transform.localRotation()
                                         : ChainRotation(*transform.parent()) * transform.localRotation();
}

void ExpectMatrixNear(const glm::mat4& actual, const glm::mat4& expected) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            // glm matrices are indexed by column first, and the failure text gives the position in
            // that same order.
            EXPECT_NEAR(actual[column][row], expected[column][row], 1e-4F) << column << "," << row;
        }
    }
}

// Every world answer is read before each change, so one kept from before the change
// would show.
TEST_F(TransformTest, WorldAnswersFollowEveryChangeUpTheChainAfterBeingRead) {
    Transform& grandparent = scene_.CreateObject("grandparent").transform();
    Transform& other = scene_.CreateObject("other").transform();
    other.localPosition({0, 3, 0});
    parent_.SetParent(&grandparent, false);
    child_.SetParent(&parent_, false);
    child_.localPosition({1, 0, 0});
    // The changes build on one another, so their order counts. They touch the child, its parent
    // and its grandparent, move the child to another parent and back, and set world positions
    // under a turned and unevenly scaled chain.
    const std::function<void()> changes[] = {
        [&] { grandparent.localPosition({5, 0, 0}); }, [&] { parent_.localEulerAngles({0, 90, 0}); },
        [&] { grandparent.localScale({2, 1, 3}); },    [&] { child_.localEulerAngles({30, 0, 0}); },
        [&] { parent_.position({0, 0, 7}); },          [&] { child_.SetParent(&other, true); },
        [&] { other.localEulerAngles({0, 0, 45}); },   [&] { child_.SetParent(&parent_, false); },
        [&] { child_.position({1, 2, 3}); },
    };
    for (const auto& change : changes) {
        (void)child_.position();
        (void)child_.rotation();
        (void)child_.lossyScale();
        (void)child_.worldToLocalMatrix();
        change();
        // The expected pose is taken after the change from whatever local values it left, so the
        // check holds for both ways of reparenting.
        const glm::mat4 expected = ChainMatrix(child_);
        ExpectMatrixNear(child_.localToWorldMatrix(), expected);
        ExpectMatrixNear(child_.worldToLocalMatrix(), glm::inverse(expected));
        ExpectNear(child_.position(), glm::vec3(expected[3]));
        ExpectNear(child_.TransformDirection({0, 0, 1}), ChainRotation(child_) * glm::vec3(0, 0, 1));
        // Sends (1, 2, 3) out through the recomputed matrix and back through the transform, which
        // must undo it exactly within the tolerance.
        ExpectNear(child_.InverseTransformPoint(glm::vec3(expected * glm::vec4(1, 2, 3, 1))), {1, 2, 3});
    }
    // The last change set this world position, so it must survive the trip through the parents'
    // rotation and uneven scale.
    ExpectNear(child_.position(), {1, 2, 3});
}

}  // namespace
}  // namespace engine
