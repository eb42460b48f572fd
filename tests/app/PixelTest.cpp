// What the screen shows, checked on pictures drawn with the GL renderer in a
// hidden window. They need a display: ctest runs them under xvfb-run
// (app.pixels); without one they are skipped.
#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "app/CanvasPath.h"
#include "app/Screenshot.h"
#include "config/IGameConfig.h"
#include "engine/Engine.h"
#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/camera/Camera.h"
#include "engine/render/BlendShapeMesh.h"
#include "engine/render/DrawList.h"
#include "engine/render/IRenderer.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/TextMesh3D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/MemoryKeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "generated/Contexts.h"
#include "support/HeadlessGame.h"
#include "ui/MergeSlotsScene.h"

namespace {

// The committed picture of the shipped first level, its run and how far a pixel may stray.
const std::filesystem::path kReference = PC_TEST_DATA_DIR "/reference/level01-frame60.png";
// The seed and the frame belong to the committed picture: changing either calls for a new one.
constexpr std::uint32_t kReferenceSeed = 1;
constexpr std::int64_t kReferenceFrame = 60;
// Per channel; software GL of another version may round an edge differently.
constexpr float kReferenceTolerance = 24.0F / 255.0F;
// A share of the picture's pixels, not a count, so it holds whatever size the picture has.
constexpr double kReferenceOutliers = 0.005;

// The largest gap among red, green and blue, with alpha left out: (0.5, 0.2, 0.1) against (0.4,
// 0.5, 0.1) gives 0.3. The limits in the tests below are therefore per channel, not a distance in
// colour space.
float Difference(glm::vec4 a, glm::vec4 b) {
    const glm::vec3 d = glm::abs(glm::vec3(a) - glm::vec3(b));
    return std::max({d.x, d.y, d.z});
}

// The games in these tests run on headless backends of their own; just the drawing goes through
// the one hidden window that the suite shares. The helpers turn world and canvas points into
// picture pixels, so a test can ask what colour stands where something ought to be.
class PixelTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // A sound driver that always opens, so that a picture taking a sound device would show.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Without a display gl_ stays null, and SetUp takes that as the sign to skip.
        if (engine::SdlBackend::DisplayAvailable()) {
            const engine::Status opened = engine::SdlBackend::Open(gl_, false, true);
            EXPECT_TRUE(opened.ok()) << opened.message();
        }
    }
    // Closed here because the static's own destructor would run after main has returned.
    static void TearDownTestSuite() { gl_.reset(); }

    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the tests may use gl_ without
        // checking it.
        if (!gl_) {
            GTEST_SKIP() << "no display: these run under xvfb-run as ctest's app.pixels";
        }
    }

    // The frame is a number on the runner's own count, not a distance from now. A test that has
    // already played therefore passes frames() plus a few.
    static engine::RgbaImage Picture(HeadlessGame& game, std::int64_t frame) {
        engine::RgbaImage image;
        const engine::Status drawn =
            Screenshot::Draw(game.runner(), game.engine(), *gl_->renderer(), frame, image);
        EXPECT_TRUE(drawn.ok()) << drawn.message();
        return image;
    }

    // Where a world point lands in a picture, in whole pixels from the top left.
    static glm::ivec2 PixelOf(HeadlessGame& game, glm::vec3 world) {
        // Screen points count y from the bottom and pictures from the top, hence the 1 - y.
        // Dividing by the screen size first lets the picture have another size than the screen: on
        // a screen 1000 high, a y of 250 lands at 0.75 of the picture's height.
        const glm::vec3 screen = game.engine().camera().WorldToScreenPoint(world);
        const glm::vec2 size = game.engine().camera().screenSize();
        return {static_cast<int>(screen.x / size.x * Screenshot::kWidth),
                static_cast<int>((1.0F - screen.y / size.y) * Screenshot::kHeight)};
    }

    // Where a point of the canvas (reference units, y up) lands in a picture.
    static glm::ivec2 PixelOfCanvas(HeadlessGame& game, glm::vec2 canvas_point) {
        // The canvas has units of its own, so the point goes to the screen first and from there to
        // the picture as in PixelOf.
        const glm::vec2 screen = game.engine().canvas().CanvasToScreen(canvas_point);
        const glm::vec2 size = game.engine().camera().screenSize();
        return {static_cast<int>(screen.x / size.x * Screenshot::kWidth),
                static_cast<int>((1.0F - screen.y / size.y) * Screenshot::kHeight)};
    }

    static glm::vec2 CentreOf(HeadlessGame& game, const std::string& path) {
        const engine::SceneObject* object = CanvasPath::Find(game.engine().canvas(), path);
        // EXPECT lets the helper go on, so a missing control is reported and answered with the
        // origin instead of being dereferenced.
        EXPECT_NE(object, nullptr) << path;
        return object == nullptr ? glm::vec2(0.0F)
                                 : object->GetBehaviour<engine::RectTransform>()->canvasRect().center();
    }

    static std::unique_ptr<engine::SdlBackend> gl_;
};

std::unique_ptr<engine::SdlBackend> PixelTest::gl_;

const std::string kPixelsLevel = "pixels";

TEST_F(PixelTest, EveryBallShowsItsMaterialColourWhereTheCameraProjectsIt) {
    HeadlessGame game(7, kPixelsLevel);
    const engine::RgbaImage image = Picture(game, 30);
    int balls = 0;
    for (const auto& object : game.engine().scene().objects()) {
        const auto* mesh = object->GetBehaviour<engine::MeshRenderer>();
        // Skips other objects, and balls that are switched off and so leave no pixel to look at.
        if (object->name() != "Ball" || !object->activeInHierarchy() || mesh == nullptr) {
            continue;
        }
        ++balls;
        const glm::vec4 own = game.engine().materials().Find(mesh->material()).color;
        const glm::ivec2 at = PixelOf(game, object->transform().position());
        const glm::vec4 seen = image.At(at.x, at.y);
        // The limit is loose, leaving room for shading on the ball. The comparison with the other
        // materials below is what tells one ball's colour from another's.
        EXPECT_LT(Difference(seen, own), 0.25F) << object->name() << " at " << at.x << "," << at.y;
        // Nearer its own colour than any other ball's.
        for (int other = 0; other < 6; ++other) {
            const std::string name = "BallMaterials[" + std::to_string(other) + "]";
            if (name != mesh->material()) {
                EXPECT_LT(Difference(seen, own), Difference(seen, game.engine().materials().Find(name).color))
                    << "against " << name;
            }
        }
    }
    // Also guards the loop: with no ball found, the checks above would pass without having looked
    // at a pixel.
    EXPECT_EQ(balls, 6);
}

TEST_F(PixelTest, SmallSpheresFillTheOutlineTheirScaleGivesThemOnScreen) {
    // Seen straight along -z, one world unit to a pixel; a flat red sphere on black.
    // A renderer of its own: the shared one holds the meshes of the game's library.
    constexpr int kSize = 64;
    std::unique_ptr<engine::GlRenderer> renderer;
    ASSERT_TRUE(engine::GlRenderer::Create(renderer).ok());
    engine::MeshLibrary library;
    engine::DrawList frame;
    frame.meshes = &library;
    frame.viewProjection = glm::ortho(-32.0F, 32.0F, -32.0F, 32.0F, -100.0F, 100.0F);
    frame.cameraForward = {0.0F, 0.0F, -1.0F};
    frame.lightDirection = {0.0F, 0.0F, -1.0F};
    // A sphere of scale 1 is one unit across, so half the scale is the outline's half size: 12
    // gives 6 pixels, and the stretched 24 by 8 gives 12 by 4.
    const struct {
        glm::vec3 scale;
        glm::vec2 halfSize;  // in pixels
    } cases[] = {{{12.0F, 12.0F, 12.0F}, {6.0F, 6.0F}}, {{24.0F, 8.0F, 8.0F}, {12.0F, 4.0F}}};
    for (const auto& c : cases) {
        engine::MeshBatch batch;
        batch.mesh = library.Id(engine::MeshShape::Sphere());
        engine::MeshInstance ball;
        // The translation stands on the left, so the scale does not stretch it: the centre stays
        // at (3, -5) in both cases.
        ball.model = glm::scale(glm::translate(glm::mat4(1.0F), {3.0F, -5.0F, 0.0F}), c.scale);
        ball.color = {1.0F, 0.0F, 0.0F, 1.0F};
        ball.surface = {0.0F, 1.0F, 1.0F, 0.0F};
        batch.instances.push_back(ball);
        // Replaces the batch of the case before, whose sphere would otherwise be drawn and
        // measured too.
        frame.meshBatches.assign(1, batch);
        engine::RgbaImage image;
        ASSERT_TRUE(renderer->DrawToImage(frame, kSize, kSize, image).ok());
        // The bounds start inside out, so the first red pixel sets both. With nothing drawn the
        // size comes to -1 - 64 + 1 = -64 and the checks fail.
        glm::ivec2 low(kSize);
        glm::ivec2 high(-1);
        int filled = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (image.At(x, y).r > 0.5F) {
                    low = glm::min(low, glm::ivec2(x, y));
                    high = glm::max(high, glm::ivec2(x, y));
                    ++filled;
                }
            }
        }
        // Both ends are filled pixels, hence the + 1: columns 29 to 40 are 12 pixels wide.
        const glm::vec2 size = glm::vec2(high - low + 1);
        // A pixel covers the span from x to x + 1, so the middle of columns 29 to 40 is (29 + 40 +
        // 1) / 2 = 35, which is the expected 32 + 3.
        const glm::vec2 middle = glm::vec2(low + high + 1) * 0.5F;
        EXPECT_NEAR(size.x, 2.0F * c.halfSize.x, 1.0F) << c.scale.x;
        EXPECT_NEAR(size.y, 2.0F * c.halfSize.y, 1.0F) << c.scale.x;
        EXPECT_NEAR(middle.x, 32.0F + 3.0F, 0.5F) << c.scale.x;
        // World y points up and picture rows run down, so a centre at -5 lies five rows below the
        // middle.
        EXPECT_NEAR(middle.y, 32.0F + 5.0F, 0.5F) << c.scale.x;
        const float ellipse = 3.14159F * c.halfSize.x * c.halfSize.y;
        // The bounds alone would accept a box or a coarse polygon. A half size of 6 gives an area
        // of about 113 pixels: a full square has 144 and an inscribed hexagon about 94, and both
        // fall outside the ten percent.
        EXPECT_NEAR(static_cast<float>(filled), ellipse, 0.1F * ellipse) << c.scale.x;
    }
}

TEST_F(PixelTest, APopsNumberIsDrawnAsTextInsideItsDisc) {
    HeadlessGame game(7, kPixelsLevel);
    ASSERT_EQ(
        game.Play("{\"step\": 60}\n{\"drag\": {\"from\": [0, -3.5], \"to\": [-1.5, -1.0], \"frames\": 8}}\n"),
        0)
        << game.errors();
    const engine::RgbaImage image = Picture(game, game.runner().frames() + 20);
    const engine::SceneObject* label = nullptr;
    for (const auto& object : game.engine().scene().objects()) {
        const auto* text = object->GetBehaviour<engine::TextMesh3D>();
        // The text alone could belong to something else, so its parent must be a Pop as well. With
        // several matches the last one is used.
        if (text != nullptr && text->text() == "10" && object->activeInHierarchy() &&
            object->transform().parent()->sceneObject().name() == "Pop") {
            label = object.get();
        }
    }
    ASSERT_NE(label, nullptr) << "no pop showing 10: " << game.replies();
    const engine::Transform& pop = *label->transform().parent();
    const glm::ivec2 centre = PixelOf(game, pop.position());
    // Measured in the picture: a point on the disc's rim, half the pop's world width to the right,
    // is projected like the centre, and the gap between the two is the radius in pixels.
    const float radius = static_cast<float>(
        PixelOf(game, pop.position() + glm::vec3(pop.lossyScale().x * 0.5F, 0.0F, 0.0F)).x - centre.x);
    // A smaller disc would leave too few pixels in the two bands for the counts below to mean
    // anything.
    ASSERT_GT(radius, 10.0F);
    int text_inside = 0;
    int text_at_rim = 0;
    for (int y = centre.y - static_cast<int>(radius) - 4; y <= centre.y + static_cast<int>(radius) + 4; ++y) {
        for (int x = centre.x - static_cast<int>(radius) - 4; x <= centre.x + static_cast<int>(radius) + 4;
             ++x) {
            const glm::vec4 pixel = image.At(x, y);
            // The darkest channel has to be bright, so a strongly coloured pixel does not count as
            // text.
            const bool white = std::min({pixel.r, pixel.g, pixel.b}) > 0.85F;
            const float from_centre =
                std::hypot(static_cast<float>(x - centre.x), static_cast<float>(y - centre.y));
            // With a radius of 40, white within 28 pixels of the centre counts as text inside, and
            // white between 32 and 44 as text at the rim. The stretch from 28 to 32 counts for
            // neither, and the scan's margin of 4 pixels just reaches the 44.
            text_inside += white && from_centre < 0.7F * radius ? 1 : 0;
            text_at_rim += white && from_centre > 0.8F * radius && from_centre < 1.1F * radius ? 1 : 0;
        }
    }
    EXPECT_GT(text_inside, 20);
    EXPECT_EQ(text_at_rim, 0);
}

TEST_F(PixelTest, ADentedFaceChangesTheSilhouetteOnItsOwnSide) {
    HeadlessGame game(7, kPixelsLevel);
    (void)Picture(game, 2);
    engine::BlendShapeMesh* hexagon = nullptr;
    for (const auto& object : game.engine().scene().objects()) {
        if (auto* mesh = object->GetBehaviour<engine::BlendShapeMesh>();
            mesh != nullptr && object->activeInHierarchy()) {
            hexagon = mesh;
        }
    }
    ASSERT_NE(hexagon, nullptr);
    // Builds a draw list without running a frame, so nothing moves between two pictures and the
    // weights set by hand are the sole difference.
    const auto draw = [&] {
        engine::RgbaImage image;
        EXPECT_TRUE(
            gl_->renderer()
                ->DrawToImage(game.engine().BuildDrawList(), Screenshot::kWidth, Screenshot::kHeight, image)
                .ok());
        return image;
    };
    // The same shape, face count and offset as the mesh in the scene, built again to learn which
    // vertices belong to a face and how far each one dents.
    const engine::MeshData data =
        engine::MeshFactory::Build(hexagon->shape(), {hexagon->faceCount(), hexagon->faceOffset()});
    const engine::Transform& shape = hexagon->transform();
    const glm::ivec2 centre = PixelOf(game, shape.position());
    for (const int face : {0, 2, 4}) {
        // Clears the dent of the face tested before, which would otherwise show in both pictures.
        for (int f = 0; f < hexagon->faceCount(); ++f) {
            hexagon->SetBlendShapeWeight(f, 0.0F);
        }
        const engine::RgbaImage rest = draw();
        hexagon->SetBlendShapeWeight(face, 100.0F);
        const engine::RgbaImage dented = draw();
        glm::vec3 middle(0.0F);
        float most = 0.0F;
        // The vertex that dents most stands for its face: the direction from the centre to it is
        // where the change is expected.
        for (const engine::MeshVertex& vertex : data.vertices) {
            if (static_cast<int>(vertex.face) == face && vertex.dent > most) {
                most = vertex.dent;
                middle = vertex.position;
            }
        }
        // Both directions are taken in picture pixels with y running down, so they can be compared
        // without turning either.
        const glm::vec2 towards_face =
            glm::normalize(glm::vec2(PixelOf(game, shape.TransformPoint(middle)) - centre));
        int changed = 0;
        for (int y = 0; y < rest.height; ++y) {
            for (int x = 0; x < rest.width; ++x) {
                if (Difference(rest.At(x, y), dented.At(x, y)) < 0.1F) {
                    continue;
                }
                ++changed;
                const glm::vec2 towards_pixel = glm::normalize(glm::vec2(x - centre.x, y - centre.y));
                // The dot product of two unit vectors is the cosine of the angle between them, so
                // a changed pixel must lie within 40 degrees of the face (above about 0.77). In a
                // regular hexagon the middles of the neighbouring faces are 60 degrees away.
                EXPECT_GT(glm::dot(towards_pixel, towards_face), std::cos(glm::radians(40.0F)))
                    << "face " << face << ": pixel " << x << "," << y;
            }
        }
        // Without this a dent that changed nothing would pass, since the loop would have no pixel
        // to check.
        EXPECT_GT(changed, 20) << "face " << face;
    }
}

TEST_F(PixelTest, DrawingPicturesTakesNoSoundDevice) {
    // Under the dummy driver set in SetUpTestSuite a sound start would succeed quietly; it would
    // show here as a set bit.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0U);
}

TEST_F(PixelTest, ASettingsSwitchShowsItsStateByTheSideAndColourOfItsKnob) {
    HeadlessGame game(7, kPixelsLevel);
    ASSERT_EQ(game.Play("{\"step\": 2}\n{\"click\": \"PlayPanel/SettingsButton\"}\n"), 0) << game.errors();
    const engine::RectTransform* track = nullptr;
    for (const auto& object : game.engine().scene().objects()) {
        // The name is not enough: the object must be active and carry a Toggle, so that it is the
        // switch now on the screen.
        if (object->name() == "SoundSwitch" && object->activeInHierarchy() &&
            object->GetBehaviour<engine::Toggle>() != nullptr) {
            track = object->GetBehaviour<engine::RectTransform>();
        }
    }
    ASSERT_NE(track, nullptr);
    // The middle of each end of the switch, in picture pixels.
    const auto end = [&](float along) {
        const engine::Rect area = track->canvasRect();
        const glm::vec2 screen =
            game.engine().canvas().CanvasToScreen({area.min.x + area.size().x * along, area.center().y});
        const glm::vec2 size = game.engine().camera().screenSize();
        return glm::ivec2(static_cast<int>(screen.x / size.x * Screenshot::kWidth),
                          static_cast<int>((1.0F - screen.y / size.y) * Screenshot::kHeight));
    };
    // Green has to lead both other channels by 0.2: (0.3, 0.8, 0.4) passes and a pale (0.7, 0.8,
    // 0.7) does not.
    const auto green = [](glm::vec4 c) { return c.g > c.r + 0.2F && c.g > c.b + 0.2F; };
    const auto grey = [](glm::vec4 c) {
        // A small spread between the channels means grey; the floor on red keeps near-black pixels
        // out.
        return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 0.2F && c.r > 0.35F;
    };
    // A quarter and three quarters along are the middles of the switch's two halves. Both points
    // are worked out once, so the panel must stay in place between the pictures.
    const glm::ivec2 left = end(0.25F);
    const glm::ivec2 right = end(0.75F);

    const engine::RgbaImage on = Picture(game, game.runner().frames() + 2);
    EXPECT_TRUE(green(on.At(right.x, right.y))) << "the knob sits right in green while on";
    // The far end is checked too, so a switch painted wholly in one colour fails.
    EXPECT_FALSE(grey(on.At(left.x, left.y)));
    ASSERT_EQ(game.Play("{\"click\": \"Settings/SoundSwitch\"}\n"), 0) << game.errors();
    const engine::RgbaImage off = Picture(game, game.runner().frames() + 2);
    EXPECT_TRUE(grey(off.At(left.x, left.y))) << "the knob sits left in grey while off";
    EXPECT_FALSE(green(off.At(right.x, right.y)));
}

TEST_F(PixelTest, ManyOverlappingShadowsDarkenTheGroundBesideThemAndLeaveTheBallsTheirColour) {
    engine::HeadlessBackend backend;
    // An engine without a game around it, holding just the pieces made here. There is no runner
    // for Picture to advance, so the test runs one frame itself.
    engine::Engine engine(backend, std::make_unique<engine::MemoryKeyValueStore>(), 1);
    const auto piece = [&](engine::MeshShape shape, glm::vec3 at, glm::vec3 size, glm::vec4 colour) {
        engine::SceneObject& object = engine.scene().CreateObject("Piece");
        object.transform().position(at);
        object.transform().localScale(size);
        object.AddBehaviour<engine::MeshRenderer>(shape).color(colour);
    };
    const glm::vec4 ground_colour{0.5F, 0.5F, 0.5F, 1.0F};
    // The box is one unit thick and centred at -0.5, which puts its upper face at y = 0, where the
    // samples are taken.
    piece(engine::MeshShape::Box(), {0.0F, -0.5F, 0.0F}, {40.0F, 1.0F, 40.0F}, ground_colour);
    // Balls packed so tight that their shadows cover the ground under them about six times over.
    constexpr int kSide = 20;
    constexpr float kSpacing = 0.15F;
    // 0.15 * 19 / 2 = 1.425: the pack's centres run from -1.425 to 1.425 on both axes.
    const float last = kSpacing * (kSide - 1) * 0.5F;
    for (int i = 0; i < kSide; ++i) {
        for (int j = 0; j < kSide; ++j) {
            // Balls 0.3 across with centres at 0.15 rest on the ground, and a spacing of half
            // their width makes neighbours overlap.
            piece(engine::MeshShape::Sphere(),
                  {kSpacing * static_cast<float>(i) - last, 0.15F, kSpacing * static_cast<float>(j) - last},
                  glm::vec3(0.3F), {0.9F, 0.2F, 0.2F, 1.0F});
        }
    }
    engine.RunFrame(1.0F / 60.0F);
    engine::RgbaImage image;
    ASSERT_TRUE(gl_->renderer()
                    ->DrawToImage(engine.BuildDrawList(), Screenshot::kWidth, Screenshot::kHeight, image)
                    .ok());
    const auto pixel = [&](glm::vec3 world) {
        const glm::vec3 screen = engine.camera().WorldToScreenPoint(world);
        const glm::vec2 size = engine.camera().screenSize();
        return image.At(static_cast<int>(screen.x / size.x * Screenshot::kWidth),
                        static_cast<int>((1.0F - screen.y / size.y) * Screenshot::kHeight));
    };
    // The light falls toward +x: the shadows reach out past that side of the pack.
    const glm::vec4 beside = pixel({last + 0.17F, 0.0F, 0.0F});
    const glm::vec4 far = pixel({last + 1.5F, 0.0F, 0.0F});
    // The outermost ball ends 0.15 past its centre, so the sample at 0.17 is bare ground just 0.02
    // outside it.
    EXPECT_LT(beside.r, far.r - 0.04F) << "the shadows reach the ground beside the pack";
    // Both far points lie 1.5 beyond the pack, one toward the light's fall and one against it;
    // equal colours show that neither is shaded.
    EXPECT_LT(Difference(far, pixel({-last - 1.5F, 0.0F, 0.0F})), 0.02F) << "and nowhere away from it";
    // With an even number of balls a side none stands at the origin: the nearest centres are half
    // a spacing away, and 0.3 is the height of a ball's top.
    const glm::vec4 ball_top = pixel({kSpacing * 0.5F, 0.3F, kSpacing * 0.5F});
    EXPECT_GT(ball_top.r, 0.6F) << "a ball keeps its colour";
    // Red alone would not do: the ground has 0.5 in all channels, so low green is what tells the
    // ball from it.
    EXPECT_LT(ball_top.g, 0.4F);
}

TEST_F(PixelTest, ATranslucentPieceShowsItsOwnColourOverWhatLiesBehindItByItsOpacity) {
    // The same piece over the same ground, absent, opaque and translucent: a
    // translucent pixel is the opaque one and the bare ground mixed by the opacity.
    struct Case {
        engine::MeshShape shape;
        glm::vec3 size;
        float opacity;
    };
    const std::array<Case, 4> cases{{{engine::MeshShape::Box(), {3.0F, 0.1F, 3.0F}, 0.55F},
                                     {engine::MeshShape::Box(), {3.0F, 0.1F, 3.0F}, 0.25F},
                                     {engine::MeshShape::Cylinder(), {3.0F, 0.6F, 3.0F}, 0.55F},
                                     {engine::MeshShape::Ring(0.4F), {3.0F, 0.02F, 3.0F}, 0.7F}}};
    // Far from the ground's reddish colour, so a wrong mixing ratio moves the pixel well beyond
    // the tolerance.
    const glm::vec3 colour{0.35F, 0.6F, 1.0F};
    // Inside the piece's rim on all four sides: a shadow the light throws sideways
    // would show on one of them.
    const std::array<glm::vec3, 4> on_piece{{{0.0F, 0.0F, 1.35F}, {0.0F, 0.0F, -1.35F}, {1.35F, 0.0F, 0.0F},
                                             {-1.35F, 0.0F, 0.0F}}};
    for (const Case& test : cases) {
        // Builds the whole scene anew for one opacity, so the three pictures share nothing but
        // their measurements. Zero means that no piece is made at all, not an invisible one.
        const auto seen = [&](float opacity) {
            engine::HeadlessBackend backend;
            engine::Engine engine(backend, std::make_unique<engine::MemoryKeyValueStore>(), 1);
            engine::SceneObject& ground = engine.scene().CreateObject("Ground");
            ground.transform().position({0.0F, -0.5F, 0.0F});
            ground.transform().localScale({40.0F, 1.0F, 40.0F});
            ground.AddBehaviour<engine::MeshRenderer>(engine::MeshShape::Box())
                .color({0.8F, 0.3F, 0.2F, 1.0F});
            if (opacity > 0.0F) {
                engine::SceneObject& piece = engine.scene().CreateObject("Piece");
                // Raised by half its height, so the piece stands on the ground instead of sinking
                // into it.
                piece.transform().position({0.0F, test.size.y * 0.5F, 0.0F});
                piece.transform().localScale(test.size);
                piece.AddBehaviour<engine::MeshRenderer>(test.shape).color(glm::vec4(colour, opacity));
            }
            engine.RunFrame(1.0F / 60.0F);
            engine::RgbaImage image;
            EXPECT_TRUE(
                gl_->renderer()
                    ->DrawToImage(engine.BuildDrawList(), Screenshot::kWidth, Screenshot::kHeight, image)
                    .ok());
            std::array<glm::vec4, 4> pixels{};
            for (std::size_t i = 0; i < on_piece.size(); ++i) {
                // The sample is taken on the piece's upper face, and the bare scene is read at the
                // same screen points although nothing stands there. At 1.35 it lies 0.15 inside
                // the rim of a piece 3 wide.
                const glm::vec3 screen =
                    engine.camera().WorldToScreenPoint(on_piece[i] + glm::vec3(0.0F, test.size.y, 0.0F));
                const glm::vec2 size = engine.camera().screenSize();
                pixels[i] = image.At(static_cast<int>(screen.x / size.x * Screenshot::kWidth),
                                     static_cast<int>((1.0F - screen.y / size.y) * Screenshot::kHeight));
            }
            return pixels;
        };
        const std::array<glm::vec4, 4> bare = seen(0.0F);
        const std::array<glm::vec4, 4> solid = seen(1.0F);
        const std::array<glm::vec4, 4> through = seen(test.opacity);
        for (std::size_t i = 0; i < on_piece.size(); ++i) {
            // At opacity 0.55 a solid 0.6 over a bare 0.8 should give 0.33 + 0.36 = 0.69. The bare
            // ground carries no shadow of the piece, so a shadow seen through the translucent one
            // would darken the pixel and fail.
            const glm::vec4 expected = solid[i] * test.opacity + bare[i] * (1.0F - test.opacity);
            EXPECT_LT(Difference(through[i], expected), 0.03F)
                << "case " << (&test - cases.data()) << ", opacity " << test.opacity << " at " << on_piece[i].x << "," << on_piece[i].z << ": seen "
                << through[i].r << "," << through[i].g << "," << through[i].b << " expected " << expected.r
                << "," << expected.g << "," << expected.b;
        }
    }
}

TEST_F(PixelTest, CanvasButtonsAreDrawnWhereTheCanvasHitTestFindsThem) {
    HeadlessGame game(7, kPixelsLevel);
    (void)Picture(game, 1);
    engine::Canvas& canvas = game.engine().canvas();
    struct Case {
        glm::vec2 anchor;
        glm::vec2 pivot;
        glm::vec2 position;
        glm::vec2 size;
        float scale;
        glm::vec4 colour;
    };
    // Three corners of the layout: top left, centre and bottom right, at scales of 1, above 1 and
    // below 1, so that an error in anchor, pivot or scale moves at least one button. The colours
    // are far apart so each button can be told by its own.
    const std::array<Case, 3> cases{{
        {{0.0F, 1.0F}, {0.0F, 1.0F}, {60.0F, -300.0F}, {360.0F, 160.0F}, 1.0F, {1.0F, 0.0F, 1.0F, 1.0F}},
        {{0.5F, 0.5F}, {0.5F, 0.5F}, {0.0F, -200.0F}, {500.0F, 220.0F}, 1.2F, {0.0F, 1.0F, 1.0F, 1.0F}},
        {{1.0F, 0.0F}, {1.0F, 0.0F}, {-40.0F, 150.0F}, {280.0F, 280.0F}, 0.8F, {0.5F, 0.5F, 0.0F, 1.0F}},
    }};
    std::array<engine::Button*, 3> buttons{};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        engine::SceneObject& object = game.engine().scene().CreateObject("TestButton" + std::to_string(i));
        object.transform().SetParent(&canvas.transform(), false);
        auto& rect = object.AddBehaviour<engine::RectTransform>();
        rect.anchorMin(cases[i].anchor);
        rect.anchorMax(cases[i].anchor);
        rect.pivot(cases[i].pivot);
        rect.anchoredPosition(cases[i].position);
        rect.sizeDelta(cases[i].size);
        rect.localScale(glm::vec2(cases[i].scale));
        object.AddBehaviour<engine::Image>().color(cases[i].colour);
        buttons[i] = &object.AddBehaviour<engine::Button>();
    }
    engine::RgbaImage image;
    // The buttons are drawn and hit in the state they were made in; no frame runs in between.
    ASSERT_TRUE(
        gl_->renderer()
            ->DrawToImage(game.engine().BuildDrawList(), Screenshot::kWidth, Screenshot::kHeight, image)
            .ok());
    const glm::vec2 screen = game.engine().camera().screenSize();
    int checked = 0;
    // Every twelfth pixel both ways gives plenty of samples without a hit test for each pixel of
    // the picture.
    for (int y = 4; y < image.height; y += 12) {
        for (int x = 4; x < image.width; x += 12) {
            // The way back from a pixel to a screen point, with y turned over again. Raycast takes
            // this point as it is, while the rectangle below needs it in canvas units.
            const glm::vec2 point(static_cast<float>(x) / Screenshot::kWidth * screen.x,
                                  (1.0F - static_cast<float>(y) / Screenshot::kHeight) * screen.y);
            const engine::Selectable* hit = canvas.Raycast(point);
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                const auto* rect = buttons[i]->sceneObject().GetBehaviour<engine::RectTransform>();
                const engine::Rect area = rect->canvasRect();
                const glm::vec2 at = canvas.ScreenToCanvas(point);
                // Corners are rounded and edges soft; the hit test is a plain rectangle.
                const glm::vec2 inset = glm::min(at - area.min, area.max - at);
                // The inset is the distance to the nearer edge on each axis, negative outside.
                // Points within 6 units of an edge line are left out, and so are those under 40 on
                // both axes, which drops the corners and whatever lies diagonally outside. An
                // inset of (-100, 60), beside the button, is still checked.
                if (std::abs(inset.x) < 6.0F || std::abs(inset.y) < 6.0F ||
                    (inset.x < 40.0F && inset.y < 40.0F)) {
                    continue;
                }
                const bool drawn = Difference(image.At(x, y), cases[i].colour) < 0.05F;
                // Compared both ways: a hit without the colour fails, and so does the colour
                // without a hit.
                EXPECT_EQ(hit == buttons[i], drawn) << "button " << i << " at pixel " << x << "," << y;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 1000);
}

TEST_F(PixelTest, AControlATutorialStepBlocksIsDrawnGreyAndFaded) {
    // A new player in the menu: the add-ball step blocks Play.
    HeadlessGame game(3);
    ASSERT_EQ(game.Play(R"({"step": 1}
{"stage": "MainMenu"}
{"step": 2})"),
              0);
    // Makes sure the add-ball step is really the one in force, or the first picture would not show
    // a blocked button.
    ASSERT_EQ(game.contexts().game().finger().Index, 1);
    const glm::ivec2 play = PixelOfCanvas(game, CentreOf(game, "MainMenu/PlayButton") + glm::vec2(0.0F, 70.0F));
    // The spread between the strongest and weakest channel: (0.2, 0.8, 0.3) gives 0.6 and a pure
    // grey gives 0.
    const auto saturation = [](glm::vec4 colour) {
        return std::max({colour.r, colour.g, colour.b}) - std::min({colour.r, colour.g, colour.b});
    };
    const glm::vec4 blocked = Picture(game, game.runner().frames() + 1).At(play.x, play.y);

    game.contexts().game().ReplaceFinger(-1);
    // The count is replaced by itself, so the coins are the same in both pictures and cannot
    // account for a change in the button.
    game.contexts().data().ReplaceCurrency(game.contexts().data().currency().Count);
    const glm::vec4 allowed = Picture(game, game.runner().frames() + 1).At(play.x, play.y);
    EXPECT_GT(saturation(allowed), 0.4F) << "the open Play button is green";
    // Relative to the open button: if that one has a spread of 0.6, the blocked one must stay
    // under 0.3.
    EXPECT_LT(saturation(blocked), 0.5F * saturation(allowed)) << "the blocked one is greyed";
}

// The picture of what the game shows now, at the screen's own size.
engine::RgbaImage ScreenPicture(HeadlessGame& game, engine::IRenderer& renderer) {
    // Draws without running a frame, so a test can hide an object, draw again and take each
    // changed pixel as that object's. Picture and screen have the same size here, which leaves y
    // as the one thing to turn over.
    engine::RgbaImage image;
    const engine::Screen& screen = game.engine().screen();
    EXPECT_TRUE(renderer.DrawToImage(game.engine().BuildDrawList(), screen.width(), screen.height(), image).ok());
    return image;
}

// A control's rectangle in the pixels of a screen-sized picture, top left first.
struct PixelRect {
    // The first pixel inside; max is the first one past the end, so loops run while below it and
    // max may equal the screen size.
    glm::ivec2 min;
    glm::ivec2 max;
};

PixelRect PixelsOf(HeadlessGame& game, const std::string& path) {
    const engine::Canvas& canvas = game.engine().canvas();
    const engine::SceneObject* object = CanvasPath::Find(canvas, path);
    EXPECT_NE(object, nullptr) << path;
    if (object == nullptr) {
        return {};
    }
    const engine::Rect area = object->GetBehaviour<engine::RectTransform>()->canvasRect();
    const glm::vec2 low = canvas.CanvasToScreen(area.min);
    const glm::vec2 high = canvas.CanvasToScreen(area.max);
    const float height = static_cast<float>(game.engine().screen().height());
    // Turning y over swaps the ends: the canvas's upper edge gives the smaller row. Rounding goes
    // outward, so partly covered pixels count: on a screen 960 high, 100.4 to 200.6 becomes rows
    // 759 to 860.
    return {{static_cast<int>(std::floor(low.x)), static_cast<int>(std::floor(height - high.y))},
            {static_cast<int>(std::ceil(high.x)), static_cast<int>(std::ceil(height - low.y))}};
}

// Where a limit of the board stands across it.
float LimitX(HeadlessGame& game, const std::string& name) {
    for (const auto& object : game.engine().scene().objects()) {
        if (object->name() == name) {
            return object->transform().position().x;
        }
    }
    // Reports the missing limit and answers 0 so that the caller can finish.
    ADD_FAILURE() << "no " << name;
    return 0.0F;
}

TEST_F(PixelTest, ACrowdedChainOfTheTopSizeOfPopStaysInsideTheWindowAndNeverShowsThroughTheDisplay) {
    // Two sizes of the same 9:16 shape and a wider 3:4 one, so both the scale and the proportions
    // change.
    for (const glm::ivec2 screen : {glm::ivec2(1080, 1920), glm::ivec2(540, 960), glm::ivec2(768, 1024)}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        HeadlessGame game(3, screen);
        // Level 16 with a full tray, long-lived pops of the top size (level 6, the last
        // of 7) and many balls, two of the pops dropped by the side walls.
        ASSERT_EQ(game.Play(R"({"store": {"LevelNo": 15, "BallCountLevel": 6, "PopSizeLevel": 6, "PopTimeLevel": 6, "GameTutorial": true, "AddTutorial": true, "MergeTutorial": true, "UpgradeTutorial": true, "MergeSlots": "3,3,3,-1,-1,-1,-1,-1"}}
{"stage": "MainMenu"}
{"step": 5}
{"click": "MainMenu/PlayButton"}
{"step": 20}
{"drag": {"from": [0, -3.5], "to": [0.0, 3.0], "frames": 10}}
{"step": 40}
{"drag": {"from": [-0.7, -3.5], "to": [-2.4, 2.2], "frames": 10}}
{"step": 40}
{"drag": {"from": [0.7, -3.5], "to": [2.4, 0.5], "frames": 10}}
{"step": 60}
)"),
                  0)
            << game.errors();
        std::vector<engine::SceneObject*> pops;
        float widest = 0.0F;
        for (const auto& object : game.engine().scene().objects()) {
            if (object->name() == "Pop" && object->activeInHierarchy()) {
                pops.push_back(object.get());
                widest = std::max(widest, std::abs(object->transform().position().x));
            }
        }
        // At the top ball count of 32 the three chains this far on show some 16 pops.
        ASSERT_GT(pops.size(), 12U) << "a crowded chain";
        const IGameConfig& config = *game.contexts().config().gameConfig().value;
        // The 6 must match PopSizeLevel in the script above, as the size is worked out from the
        // config and not read from a pop.
        const float pop_size = config.BasePopSize() + config.PopSizePerLevel() * 6.0F;
        // The outermost pop's centre plus its radius has to come within 0.1 of the limit.
        // Otherwise the edge checks below would pass simply because no pop was near a wall.
        EXPECT_GT(widest + pop_size * 0.5F, LimitX(game, "LimitRight") - 0.1F) << "a pop against a side wall";
        const engine::RgbaImage with_pops = ScreenPicture(game, *gl_->renderer());
        // Hidden without running a frame, so the game cannot react and the second picture differs
        // in the pops and their shadows alone.
        for (engine::SceneObject* pop : pops) {
            pop->SetActive(false);
        }
        const engine::RgbaImage without_pops = ScreenPicture(game, *gl_->renderer());
        // Pixels that change when the pops go, by more than `least`.
        const auto pop_pixels = [&](glm::ivec2 min, glm::ivec2 max, float least) {
            int showing = 0;
            // Clamped to the picture, since a control's rectangle is rounded outward and may reach
            // past it.
            for (int y = std::max(min.y, 0); y < std::min(max.y, with_pops.height); ++y) {
                for (int x = std::max(min.x, 0); x < std::min(max.x, with_pops.width); ++x) {
                    showing += Difference(with_pops.At(x, y), without_pops.At(x, y)) > least ? 1 : 0;
                }
            }
            return showing;
        };
        const int w = screen.x;
        const int h = screen.y;
        // At least a twentieth of the window: at 540 by 960 that is 25920 pixels. It proves that
        // the pops were drawn before the zero counts below are believed.
        EXPECT_GT(pop_pixels({0, 0}, {w, h}, 0.0F), w * h / 20) << "the pops fill the board";
        // A pop cut by the window's edge covers the edge's own pixels; the pops' soft
        // shadows, a shade or two on the floor, may reach it.
        constexpr float kShadowShade = 0.1F;
        EXPECT_EQ(pop_pixels({0, 0}, {1, h}, kShadowShade), 0) << "pop pixels at the left edge";
        EXPECT_EQ(pop_pixels({w - 1, 0}, {w, h}, kShadowShade), 0) << "pop pixels at the right edge";
        EXPECT_EQ(pop_pixels({0, h - 1}, {w, h}, kShadowShade), 0) << "pop pixels at the bottom edge";
        // The display is opaque: not even a shadow shows through it.
        const PixelRect display = PixelsOf(game, "PlayPanel/DisplayBand");
        // A threshold of 0 counts the faintest change, where the window edges allow a shadow's
        // shade.
        EXPECT_EQ(pop_pixels(display.min, display.max, 0.0F), 0) << "pop pixels inside the head-up display";
    }
}

TEST_F(PixelTest, OnEveryWindowShapeTheCornerButtonsStayInsideAndTheWallsClearTheMenu) {
    for (const glm::ivec2 screen :
         {glm::ivec2(900, 600), glm::ivec2(1280, 800), glm::ivec2(420, 980), glm::ivec2(540, 960)}) {
        for (const bool resized : {false, true}) {
            SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << (resized ? ", resized to" : ", from the start"));
            // Started on a phone-shaped window, or on this one.
            HeadlessGame game(3, resized ? glm::ivec2(540, 960) : screen);
            ASSERT_EQ(game.Play("{\"step\": 5}\n"), 0) << game.errors();
            // Also called when the game began at this size, where it asks for the size already
            // set. The step after it gives the layout a frame to follow.
            game.backend().screen().Resize(screen.x, screen.y, engine::HeadlessBackend::kDpi);
            ASSERT_EQ(game.Play("{\"step\": 1}\n"), 0) << game.errors();
            const auto inside = [&](const PixelRect& area) {
                EXPECT_GE(area.min.x, 0);
                EXPECT_GE(area.min.y, 0);
                // Equal is allowed, as max is the first pixel past the control.
                EXPECT_LE(area.max.x, screen.x);
                EXPECT_LE(area.max.y, screen.y);
            };
            engine::RgbaImage image = ScreenPicture(game, *gl_->renderer());
            const PixelRect settings = PixelsOf(game, "PlayPanel/SettingsButton");
            inside(settings);
            // The button's own colour at its middle, so it is drawn where it is laid out.
            const glm::ivec2 middle = (settings.min + settings.max) / 2 + glm::ivec2(0, (settings.max.y - settings.min.y) / 3);
            // The sample sits a third of the button's height below its middle: for rows 20 to 80
            // that is row 70.
            EXPECT_LT(Difference(image.At(middle.x, middle.y), glm::vec4(0.42F, 0.45F, 0.60F, 1.0F)), 0.08F);

            ASSERT_EQ(game.Play("{\"stage\": \"MainMenu\"}\n{\"step\": 30}\n"), 0) << game.errors();
            image = ScreenPicture(game, *gl_->renderer());
            const engine::Camera& camera = game.engine().camera();
            // The board's walls as lines: each end's inner and outer edge, each side's
            // inner face and the outer edge of its frame.
            struct Wall {
                glm::vec3 from;
                glm::vec3 to;
            };
            // The board is taken as symmetric: the left wall is this value negated.
            const float inner = LimitX(game, "LimitRight") - 0.05F;
            // Beyond the far wall the table lies alike behind the board and beside it:
            // the frames end with the board instead of going on as strips.
            const PixelRect display = PixelsOf(game, "PlayPanel/DisplayBand");
            const auto table_at = [&](float x) {
                // z = 5 lies beyond the far wall's outer edge at 4.72, so this is table and not
                // board.
                const glm::vec3 at = camera.WorldToScreenPoint({x, 0.0F, 5.0F});
                return glm::ivec2(static_cast<int>(at.x), screen.y - 1 - static_cast<int>(at.y));
            };
            // The strip behind the board may be covered by the display or lie outside the window
            // on some shapes; there is then no pixel to compare with, and the check is left out.
            if (const glm::ivec2 behind = table_at(0.0F); behind.y > display.max.y && behind.y < screen.y) {
                for (const float x : {inner + 0.1F, -inner - 0.1F, inner + 0.4F}) {
                    const glm::ivec2 at = table_at(x);
                    if (at.x >= 0 && at.x < screen.x) {
                        EXPECT_LT(Difference(image.At(at.x, at.y), image.At(behind.x, behind.y)), 0.02F)
                            << "beyond the far wall at x " << x;
                    }
                }
            }
            std::vector<Wall> walls;
            // Inner and outer edge of the far and near ends, and below it the same for the two
            // sides: eight lines in all.
            for (const float z : {4.6F, 4.72F}) {
                for (const float side : {-1.0F, 1.0F}) {
                    walls.push_back({{-inner, 0.0F, side * z}, {inner, 0.0F, side * z}});
                }
            }
            for (const float x : {inner, inner + 0.2F}) {
                for (const float side : {-1.0F, 1.0F}) {
                    walls.push_back({{side * x, 0.0F, -4.72F}, {side * x, 0.0F, 4.72F}});
                }
            }
            for (const char* path : {"MainMenu/NextLevelButton", "MainMenu/CoinCounter", "MainMenu/PlayButton",
                                     "MainMenu/AddBallButton", "MainMenu/Upgrades"}) {
                SCOPED_TRACE(path);
                const PixelRect area = PixelsOf(game, path);
                inside(area);
                // No wall of the board runs through a control: the ends lie wholly above or
                // below it and the sides wholly left or right of it.
                for (const Wall& wall : walls) {
                    const glm::vec3 a = camera.WorldToScreenPoint(wall.from);
                    const glm::vec3 b = camera.WorldToScreenPoint(wall.to);
                    // The projected ends are turned into a box with y running down, like the
                    // control's rectangle. Where a line slants on the screen its box is wider than
                    // the line, which makes the check stricter.
                    const glm::vec2 low(std::min(a.x, b.x), static_cast<float>(screen.y) - std::max(a.y, b.y));
                    const glm::vec2 high(std::max(a.x, b.x), static_cast<float>(screen.y) - std::min(a.y, b.y));
                    // Two boxes overlap when each begins before the other ends on both axes. A
                    // line of no width still counts: x = 100 crosses a control from 50 to 150,
                    // while one that just touches its border does not.
                    const bool crosses = low.x < static_cast<float>(area.max.x) && high.x > static_cast<float>(area.min.x) &&
                                         low.y < static_cast<float>(area.max.y) && high.y > static_cast<float>(area.min.y);
                    EXPECT_FALSE(crosses) << "a wall runs from " << low.x << "," << low.y << " to " << high.x << ","
                                          << high.y;
                }
            }
        }
    }
}

// The hand's skin, which nothing else on the screen is drawn in.
constexpr glm::vec4 kHandSkin{1.0F, 0.93F, 0.86F, 1.0F};

// Where the hand draws its skin, found by drawing the frame again without it: its
// fingertip is the middle of the topmost such row, since every hand points up the screen.
glm::ivec2 Fingertip(const engine::RgbaImage& with, const engine::RgbaImage& without) {
    for (int y = 0; y < with.height; ++y) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < with.width; ++x) {
            // Both conditions are needed: the pixel must change when the hand is hidden, and it
            // must have the skin's colour, which leaves out the hand's outline or shadow.
            if (Difference(with.At(x, y), without.At(x, y)) > 0.1F &&
                Difference(with.At(x, y), kHandSkin) < 0.03F) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        if (first >= 0) {
            // The middle of the topmost row with skin: columns 200 to 207 give 203.
            return {(first + last) / 2, y};
        }
    }
    // Far outside the picture, so that a hand which was not drawn fails the distance checks
    // instead of landing near some target.
    return {-1000, -1000};
}

TEST_F(PixelTest, EveryTutorialHandsFingertipIsOnItsTargetAndDrawnOverEverything) {
    struct Step {
        const char* what;
        const char* hand;     // below the canvas
        const char* control;  // the control pointed at, or
        glm::vec3 board;      // the target on the board
        // The tutorial step put into the game context: 0 first placement, 1 add ball, 2 merge, 3
        // upgrade, 4 slot purchase.
        int index;
        int frames;         // after the step begins: 0 the first pose, 70 the end of a drag
        bool settingsOpen;  // the settings panel over the menu
    };
    const char* const board_hand = "TutorialHands/BoardHand";
    const glm::vec3 tray{0.0F, 0.0F, -3.5F};
    const Step steps[] = {
        {"first placement, on the tray pop", board_hand, nullptr, tray, 0, 0, false},
        {"first placement, at the drop", board_hand, nullptr, {0.0F, 0.0F, 0.0F}, 0, 70, false},
        {"add ball", "TutorialHands/AddBallHand", "MainMenu/AddBallButton", {}, 1, 0, false},
        {"merge, from slot 3's pop", board_hand, nullptr, MergeSlotsScene::PadPosition(3), 2, 0, false},
        {"merge, onto slot 1's pad", board_hand, nullptr, MergeSlotsScene::PadPosition(1), 2, 70, false},
        {"merge, over the open settings", board_hand, nullptr, MergeSlotsScene::PadPosition(3), 2, 0, true},
        {"upgrade", "TutorialHands/UpgradeHand", "MainMenu/Upgrades/Upgrade0/Buy", {}, 3, 0, false},
        {"slot purchase, on slot 0's locked pad", board_hand, nullptr, MergeSlotsScene::PadPosition(0), 4, 0,
         false},
    };
    // A phone, and a landscape window whose canvas and camera both scale otherwise.
    for (const glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(1000, 640)}) {
        // A new game for each step, so no hand or animation from the step before carries over.
        for (const Step& step : steps) {
            SCOPED_TRACE(testing::Message() << step.what << " at " << screen.x << "x" << screen.y);
            // The first placement in play; the other steps in the menu, with two level-0 pops, for a
            // player who has never seen the board hand, so that it is drawn in the frame it first shows.
            HeadlessGame game(5, screen);
            ASSERT_EQ(
                game.Play(step.index == 0 ? std::string(R"({"step": 2})")
                                          : std::string(R"({"store": {"GameTutorial": true, "MergeSlots": "-2,0,-2,0,-1,-1,-1,-1"}}
{"step": 1}
{"stage": "MainMenu"}
{"step": 2})")),
                0);
            engine::Canvas& canvas = game.engine().canvas();
            CanvasPath::Find(canvas, "Settings")->SetActive(step.settingsOpen);
            game.contexts().game().ReplaceFinger(step.index);
            // One frame lets the hand appear and the rest let it move: a 0 in the table runs 1
            // frame and a 70 runs 71.
            ASSERT_EQ(game.Play("{\"step\": " + std::to_string(1 + step.frames) + "}"), 0);
            const engine::RgbaImage with = ScreenPicture(game, *gl_->renderer());
            engine::SceneObject* hand = CanvasPath::Find(canvas, step.hand);
            ASSERT_NE(hand, nullptr);
            ASSERT_TRUE(hand->activeInHierarchy());
            // Hidden after the first picture and drawn again with no frame between, which
            // Fingertip needs to tell the hand from its surroundings.
            hand->SetActive(false);
            const engine::RgbaImage without = ScreenPicture(game, *gl_->renderer());

            // Board targets go through the camera and controls through the canvas; both end as
            // screen points, so a hand placed with the wrong one of the two misses.
            const glm::vec2 target_point =
                step.control == nullptr ? glm::vec2(game.engine().camera().WorldToScreenPoint(step.board))
                                        : canvas.CanvasToScreen(CentreOf(game, step.control));
            const glm::ivec2 target(static_cast<int>(target_point.x),
                                    static_cast<int>(static_cast<float>(screen.y) - target_point.y));
            const glm::ivec2 tip = Fingertip(with, without);
            EXPECT_LE(std::abs(tip.x - target.x), 3)
                << "tip " << tip.x << "," << tip.y << " target " << target.x << "," << target.y;
            EXPECT_LE(std::abs(tip.y - target.y), 4)
                << "tip " << tip.x << "," << tip.y << " target " << target.x << "," << target.y;
            // Just below the tip the hand's own skin shows, over the button, pad or panel there.
            const glm::ivec2 finger = target + glm::ivec2(0, 4);
            EXPECT_LT(Difference(with.At(finger.x, finger.y), kHandSkin), 0.06F);
            // The same pixel without the hand must not look like skin, or the line above would
            // prove nothing about what is drawn on top.
            EXPECT_GT(Difference(without.At(finger.x, finger.y), kHandSkin), 0.1F);
        }
    }
}

TEST_F(PixelTest, ShippedLevelOneAtFrameSixtyMatchesTheReferencePicture) {
    HeadlessGame game(kReferenceSeed);
    const engine::RgbaImage image = Picture(game, kReferenceFrame);
    engine::RgbaImage reference;
    const engine::Status read = engine::RgbaImage::ReadPng(kReference, reference);
    ASSERT_TRUE(read.ok()) << read.message() << " (scripts/regenerate-reference makes it)";
    // The sizes must agree before the loop, which reads both pictures at the same coordinates.
    ASSERT_EQ(reference.width, image.width);
    ASSERT_EQ(reference.height, image.height);
    int outliers = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            outliers += Difference(image.At(x, y), reference.At(x, y)) > kReferenceTolerance ? 1 : 0;
        }
    }
    // A picture of 540 by 960 may have 2592 pixels beyond the tolerance. Counting them, instead of
    // averaging, keeps a small but strong change from being thinned out over the whole picture.
    EXPECT_LE(outliers, static_cast<int>(kReferenceOutliers * image.width * image.height))
        << "the picture differs from " << kReference
        << "; if the change is meant, run scripts/regenerate-reference";
}

}  // namespace
