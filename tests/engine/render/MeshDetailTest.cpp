// Levels of detail of the round meshes and the view tests that choose them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/detail/Frustum.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshLibrary.h"

namespace engine {
namespace {

// The largest gap between a mesh's outline, seen from above, and its circle.
float OutlineGap(const MeshData& mesh, float radius_pixels) {
    // The outline's edges run between its widest vertices; their midpoints fall inside.
    std::vector<float> angles;
    for (const MeshVertex& vertex : mesh.vertices) {
        // The meshes have a radius of 0.5. The slightly smaller limit keeps rim vertices despite
        // rounding and drops those further in.
        if (std::hypot(vertex.position.x, vertex.position.z) > 0.4999F) {
            angles.push_back(std::atan2(vertex.position.z, vertex.position.x));
        }
    }
    // Sorting puts neighbours on the rim side by side. Vertices sharing an angle give a step of
    // zero, which cannot affect the maximum.
    std::sort(angles.begin(), angles.end());
    float widest_step = 0.0F;
    for (std::size_t i = 1; i < angles.size(); ++i) {
        widest_step = std::max(widest_step, angles[i] - angles[i - 1]);
    }
    // An edge's midpoint lies at radius * cos(step / 2) from the centre. With 16 edges and a
    // radius of 25 pixels the gap is 25 * (1 - cos 11.25°), about 0.48; with 8 edges it is about
    // 1.9.
    return radius_pixels * (1.0F - std::cos(widest_step * 0.5F));
}

TEST(MeshDetail, EachRoundKindUsesTheCoarsestLevelThatKeepsItsOutline) {
    for (const MeshKind kind : {MeshKind::Sphere, MeshKind::Cylinder}) {
        const MeshShape shape{kind, 0, 0.0F};
        std::size_t previous = SIZE_MAX;
        for (int level = 0; level < MeshFactory::kDetailLevels; ++level) {
            const std::size_t triangles = MeshFactory::Build(shape, {}, level).indices.size() / 3;
            EXPECT_LT(triangles, previous) << "level " << level;
            previous = triangles;
        }
        for (const float pixels : {2.0F, 6.0F, 12.0F, 25.0F, 60.0F, 400.0F}) {
            // The finest level is the fallback; a coarser one is chosen only where it holds.
            const int level = MeshFactory::DetailFor(kind, pixels);
            // Level 0 is exempt, since no finer mesh exists if even it misses the limit.
            if (level > 0) {
                EXPECT_LE(OutlineGap(MeshFactory::Build(shape, {}, level), pixels), 0.75F)
                    << pixels << " px at level " << level;
            }
            // The next coarser level must break the limit, which proves that the chosen one is the
            // coarsest that holds.
            if (level + 1 < MeshFactory::kDetailLevels) {
                EXPECT_GT(OutlineGap(MeshFactory::Build(shape, {}, level + 1), pixels), 0.75F)
                    << pixels << " px: level " << level + 1 << " would do";
            }
        }
        EXPECT_EQ(MeshFactory::DetailFor(kind, 400.0F), 0);
        EXPECT_EQ(MeshFactory::DetailFor(kind, 2.0F), MeshFactory::kDetailLevels - 1);
    }
    EXPECT_EQ(MeshFactory::DetailFor(MeshKind::Box, 2.0F), 0);
}

TEST(MeshDetail, TheLibraryKeepsDentedAndAngularShapesAtOneLevel) {
    MeshLibrary library;
    const int ball = library.Id(MeshShape::Sphere());
    const int dented = library.Id(MeshShape::Cylinder(), {8, -67.5F});
    const int box = library.Id(MeshShape::Box());
    EXPECT_EQ(library.Id(MeshShape::Sphere()), ball);
    EXPECT_NE(library.Detailed(ball, 3.0F), ball);
    EXPECT_EQ(library.Detailed(ball, 300.0F), ball);
    EXPECT_EQ(library.Detailed(dented, 3.0F), dented);
    EXPECT_EQ(library.Detailed(box, 3.0F), box);
    // The sphere accounts for one mesh per level, the dented cylinder and the box for one each.
    // Asking for the sphere twice added nothing.
    EXPECT_EQ(library.count(), MeshFactory::kDetailLevels + 2);
}

TEST(FrustumTest, SeesSpheresThatReachIntoTheViewAndSizesThemByDistance) {
    const glm::mat4 projection = glm::perspective(glm::radians(60.0F), 0.5F, 0.1F, 100.0F);
    // The eye is 10 above the origin looking straight down, so up has to be z: the y axis would be
    // parallel to the view.
    const glm::mat4 view =
        glm::lookAt(glm::vec3(0.0F, 10.0F, 0.0F), glm::vec3(0.0F), glm::vec3(0.0F, 0.0F, 1.0F));
    const Frustum frustum(projection * view);
    // Half the view's height at the ground is 10 tan 30 degrees; half its width half that.
    const float half_width = 0.5F * 10.0F * std::tan(std::numbers::pi_v<float> / 6.0F);
    EXPECT_TRUE(frustum.Sees({0.0F, 0.0F, 0.0F}, 0.1F));
    // half_width is about 2.89. The side plane leans, so a centre 0.4 outside is about 0.38 from
    // it and a radius of 0.5 reaches in; at 0.6 outside the distance is about 0.58 and it does
    // not.
    EXPECT_TRUE(frustum.Sees({half_width + 0.4F, 0.0F, 0.0F}, 0.5F));
    EXPECT_FALSE(frustum.Sees({half_width + 0.6F, 0.0F, 0.0F}, 0.5F));
    EXPECT_FALSE(frustum.Sees({0.0F, 11.0F, 0.0F}, 0.5F));   // behind the eye
    EXPECT_FALSE(frustum.Sees({0.0F, -95.0F, 0.0F}, 0.5F));  // past the far plane
    const float ground = frustum.ScreenRadius({0.0F, 0.0F, 0.0F}, 1.0F);
    // The radius comes as a share of the view's full height: 1 / 11.55, about 0.087.
    EXPECT_NEAR(ground, 0.5F / (10.0F * std::tan(std::numbers::pi_v<float> / 6.0F)), 1e-4F);
    // At y = 5 the eye is half as far away, so the sphere looks twice as large.
    EXPECT_NEAR(frustum.ScreenRadius({0.0F, 5.0F, 0.0F}, 1.0F), 2.0F * ground, 1e-4F);
    // Behind the eye there is no size to project, and the result is zero.
    EXPECT_EQ(frustum.ScreenRadius({0.0F, 12.0F, 0.0F}, 1.0F), 0.0F);

    // Without perspective the size is the same at both depths: a radius of 1 in a view 8 high.
    const Frustum flat(glm::ortho(-2.0F, 2.0F, -4.0F, 4.0F, 0.1F, 100.0F) * view);
    EXPECT_NEAR(flat.ScreenRadius({0.0F, 0.0F, 0.0F}, 1.0F), 1.0F / 8.0F, 1e-5F);
    EXPECT_NEAR(flat.ScreenRadius({0.0F, 5.0F, 0.0F}, 1.0F), 1.0F / 8.0F, 1e-5F);
}

}  // namespace
}  // namespace engine
