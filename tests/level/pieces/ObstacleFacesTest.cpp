#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "level/pieces/ObstacleFaces.h"

namespace {

struct HitCase {
    const char* name;
    ObstacleType type;
    float heading;
    // From the obstacle's centre to the hit point, in the board plane (x, z).
    float hx;
    float hz;
    int face;
};

class ObstacleFacesTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(ObstacleFacesTest, FindsTheFaceThatWasHit) {
    const HitCase& c = GetParam();
    const glm::vec3 centre{1.5F, 0.3F, -2.0F};
    // The hit's height plays no part.
    const glm::vec3 hit = centre + glm::vec3(c.hx, 0.7F, c.hz);
    EXPECT_EQ(ObstacleFaces::HitFace(c.type, c.heading, centre, hit), c.face);
}

constexpr float Diagonal = 0.70710678F;

INSTANTIATE_TEST_SUITE_P(
    Shapes, ObstacleFacesTest,
    ::testing::Values(
        // The reference of a hexagon lies 30 degrees clockwise of +x: +x is 30 degrees
        // counter-clockwise of it (sector 1), -z 60 degrees clockwise (w = 300, sector 5).
        HitCase{"HexagonAlongX", ObstacleType::Hexagon, 0.0F, 1.0F, 0.0F, 5},
        HitCase{"HexagonAlongMinusZ", ObstacleType::Hexagon, 0.0F, 0.0F, -1.0F, 1},
        HitCase{"HexagonAlmostAlongZ", ObstacleType::Hexagon, 0.0F, -0.2F, 1.0F, 3},
        // Straight along +z is 120 degrees on: the boundary of sectors 2 and 3.
        HitCase{"HexagonOnTheBoundary", ObstacleType::Hexagon, 0.0F, 0.0F, 1.0F, 4},
        // Turning the obstacle turns its reference the same way: at heading 60 the
        // +x hit is 30 degrees clockwise of it (w = 330, sector 6).
        HitCase{"HexagonTurned", ObstacleType::Hexagon, 60.0F, 1.0F, 0.0F, 0},
        // Headings are taken modulo 360.
        HitCase{"HexagonTurnedFullCircle", ObstacleType::Hexagon, 420.0F, 1.0F, 0.0F, 0},
        HitCase{"HexagonTurnedBack", ObstacleType::Hexagon, -300.0F, 1.0F, 0.0F, 0},
        HitCase{"LineFromPlusZ", ObstacleType::Line, 0.0F, 0.2F, 0.5F, 1},
        HitCase{"LineFromMinusZ", ObstacleType::Line, 0.0F, -0.2F, -0.5F, 0},
        // On the boundary between sectors 1 and 2 the first sector wins.
        HitCase{"LineOnTheBoundary", ObstacleType::Line, 0.0F, -1.0F, 0.0F, 1},
        // Rectangles and cylinders: eight sectors of 45 degrees from -67.5 degrees.
        HitCase{"RectangleAlongX", ObstacleType::Rectangle, 0.0F, 1.0F, 0.0F, 6},
        HitCase{"RectangleDiagonal", ObstacleType::Rectangle, 0.0F, -Diagonal, Diagonal, 3},
        HitCase{"CylinderAlongMinusZ", ObstacleType::Cylinder, 0.0F, 0.0F, -1.0F, 0},
        // Pentagons: five sectors of 72 degrees from -36 degrees.
        HitCase{"PentagonAlongX", ObstacleType::Pentagon, 0.0F, 1.0F, 0.0F, 4},
        HitCase{"PentagonAlongZ", ObstacleType::Pentagon, 0.0F, 0.0F, 1.0F, 3},
        // A hit at the very centre has no direction: angle 0, the first sector.
        HitCase{"HexagonAtTheCentre", ObstacleType::Hexagon, 0.0F, 0.0F, 0.0F, 5}),
    [](const ::testing::TestParamInfo<HitCase>& test) { return std::string(test.param.name); });

TEST(ObstacleFacesShapesTest, EveryShapeHasItsFacesAndOffset) {
    const struct {
        ObstacleType type;
        int faces;
        float offset;
    } shapes[] = {{ObstacleType::Rectangle, 8, -67.5F},
                  {ObstacleType::Cylinder, 8, -67.5F},
                  {ObstacleType::Hexagon, 6, -30.0F},
                  {ObstacleType::Pentagon, 5, -36.0F},
                  {ObstacleType::Line, 2, 0.0F}};
    for (const auto& shape : shapes) {
        EXPECT_EQ(ObstacleFaces::FaceCount(shape.type), shape.faces);
        EXPECT_EQ(ObstacleFaces::AngleOffset(shape.type), shape.offset);
    }
}

TEST(ObstacleFacesShapesTest, HitsAllRoundAHexagonMeetEveryFaceInTurn) {
    // Walking counter-clockwise from 30 degrees past the reference crosses the middles
    // of sectors 1 to 6, so the faces run 5 down to 0.
    const glm::vec3 centre{0.0F};
    int expected = 5;
    for (int step = 0; step < 6; ++step) {
        const float angle = 60.0F * static_cast<float>(step) * std::numbers::pi_v<float> / 180.0F;
        const glm::vec3 hit{std::cos(angle), 0.0F, std::sin(angle)};
        EXPECT_EQ(ObstacleFaces::HitFace(ObstacleType::Hexagon, 0.0F, centre, hit), expected)
            << "step " << step;
        --expected;
    }
}

}  // namespace
