/*
 * Checks how SnapGrid rounds points, angles and scales to the nearest step while enabled, hands
 * them back unchanged while disabled, and holds its step to a minimum.
 */
#include "editor/SnapGrid.h"

#include <gtest/gtest.h>

namespace {

TEST(SnapGrid, SettlesPointsAnglesAndScalesOnTheirStepsOnlyWhileOn) {
    struct Case {
        glm::vec3 point;
        glm::vec3 snapped;
        float angle;
        float snappedAngle;
        float scale;
        float snappedScale;
    };
    // Points use a 0.25 step on x and z while y passes through: -0.13 is -0.52 steps, so it goes
    // to -0.25. Angles step by 15 and scales by 0.1, so 7.4 falls to 0 and 7.6 rises to 15.
    const Case cases[] = {
        {{0.12F, 0.3F, -0.13F}, {0.0F, 0.3F, -0.25F}, 7.4F, 0.0F, 1.04F, 1.0F},
        {{0.13F, 0.0F, 4.49F}, {0.25F, 0.0F, 4.5F}, 7.6F, 15.0F, 1.06F, 1.1F},
        {{-3.38F, 0.0F, 0.0F}, {-3.5F, 0.0F, 0.0F}, -52.0F, -45.0F, 0.04F, 0.0F},
    };
    SnapGrid snap;
    for (const Case& c : cases) {
        snap.enabled(true);
        const glm::vec3 snapped = snap.Point(c.point);
        EXPECT_FLOAT_EQ(snapped.x, c.snapped.x);
        EXPECT_FLOAT_EQ(snapped.y, c.snapped.y);
        EXPECT_FLOAT_EQ(snapped.z, c.snapped.z);
        EXPECT_FLOAT_EQ(snap.Angle(c.angle), c.snappedAngle);
        EXPECT_FLOAT_EQ(snap.Scale(c.scale), c.snappedScale);
        snap.enabled(false);
        EXPECT_EQ(snap.Point(c.point), c.point);
        EXPECT_EQ(snap.Angle(c.angle), c.angle);
        EXPECT_EQ(snap.Scale(c.scale), c.scale);
    }
}

TEST(SnapGrid, AFinerStepIsKeptAboveAHundredth) {
    SnapGrid snap;
    snap.step(0.1F);
    EXPECT_FLOAT_EQ(snap.Point({0.26F, 0.0F, 0.0F}).x, 0.3F);
    // Zero is raised to the 0.01 minimum.
    snap.step(0.0F);
    EXPECT_FLOAT_EQ(snap.step(), 0.01F);
}

}  // namespace
