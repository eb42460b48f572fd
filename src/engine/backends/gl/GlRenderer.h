// The OpenGL renderer: draws a DrawList with GL 3.3 core or GLES 3.00.
// - meshes: uploaded once each, drawn instanced, one call per mesh and pass,
//   round ones at the level of detail their size on screen needs; opaque balls
//   as camera-facing squares shaded as spheres
// - shadows: instanced soft spots, blended onto the ground or, when they are
//   many, gathered in a quarter-size layer laid on it in one rectangle; particles: instanced soft spots;
//   trails, text and the canvas: streamed triangles, one call each
// - off-screen frames for screenshots, read back as RGBA rows from the top
// It needs the context it was made in to be current whenever it is used.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include "engine/backends/gl/GlApi.h"

#include "engine/backends/gl/GlProgram.h"
#include "engine/render/DrawList.h"
#include "engine/render/IRenderer.h"

namespace engine {

class GlRenderer final : public IRenderer {
  public:
    // The parts of a frame whose shaded pixels are counted apart.
    enum class Pass {
        ShadowLayer,
        Opaque,
        Outlines,
        Shadows,
        Translucent,
        Trails,
        Sparks,
        Text,
        Canvas,
        Count
    };
    static constexpr auto kPassCount = static_cast<std::size_t>(Pass::Count);

    // Builds the shaders and buffers in the current context.
    [[nodiscard]] static Status Create(std::unique_ptr<GlRenderer>& out);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // The window's drawable size in pixels.
    void windowSize(glm::ivec2 pixels) { window_ = pixels; }

    void Draw(const DrawList& frame) override;
    [[nodiscard]] Status DrawToImage(const DrawList& frame, int width, int height, RgbaImage& out) override;
    [[nodiscard]] Status ReadDrawnFrame(RgbaImage& out) override;
    [[nodiscard]] int drawCalls() const override { return drawCalls_; }

    // Counts the pixels each pass of the frames that follow shades (those that pass
    // the depth and stencil tests), on desktop GL; it waits for each frame to finish.
    void countShading(bool on) { countShading_ = on && GlIsDesktop(); }
    // The last counted frame's shaded pixels of a pass.
    [[nodiscard]] std::uint64_t shadedPixels(Pass pass) const {
        return shaded_[static_cast<std::size_t>(pass)];
    }

  private:
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
    };
    // A vertex buffer that grows to the largest frame and is refilled every frame.
    struct Stream {
        GLuint vao = 0;
        GLuint buffer = 0;
        std::size_t capacity = 0;
    };

    // Instances of one batch drawn with one build of its mesh.
    struct Run {
        int mesh = 0;
        bool blended = false;
        // A mirrored instance shows its inside faces to the camera.
        bool mirrored = false;
        // Opaque balls drawn as shaded squares rather than their mesh.
        bool impostor = false;
        std::size_t first = 0;
        std::size_t count = 0;
    };

    GlRenderer() = default;
    [[nodiscard]] Status Init();
    void DrawFrame(const DrawList& frame, glm::ivec2 target, GLuint framebuffer);
    void Upload(const DrawList& frame);
    void AddRuns(const DrawList& frame, std::size_t batch_index);
    // A run of the instances from `first` to the end of instanceData_.
    [[nodiscard]] Run NewRun(int mesh, bool blended, std::size_t first) const;
    void AddRun(int mesh, bool blended, std::size_t first);
    void DrawMeshes(const DrawList& frame, bool blended);
    void DrawCasters(const DrawList& frame);
    void UseMeshProgram(const GlProgram& program, const DrawList& frame);
    void DrawInstances(int mesh, std::size_t first, std::size_t count);
    // Points the per-instance inputs of the bound vertex array at instance `first` on.
    void BindInstances(std::size_t first);
    void DrawSphereImpostors(const DrawList& frame);
    void DrawSpots(const GlProgram& program, const DrawList& frame, std::size_t first, std::size_t count,
                   glm::vec3 axis_a, glm::vec3 axis_b);
    // The shadows into a small texture, and that texture onto the ground.
    void DrawShadowLayer(const DrawList& frame);
    void DrawShadowsOnGround(const DrawList& frame);
    void DrawTriangles(const GlProgram& program, Stream& stream, std::size_t first, std::size_t count,
                       const float* matrix);
    // Gives `buffer` a fresh store of at least `bytes` and sends them from `data`.
    static void Fill(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes);
    void DropMeshes();
    // Brackets the draws of a pass when shading is counted.
    void BeginPass(Pass pass);
    void EndPass();
    void ReadShading();
    Status ReadPixels(glm::ivec2 size, RgbaImage& out) const;

    GlProgram lit_;
    GlProgram sphereImpostor_;
    GlProgram planarShadow_;
    GlProgram spot_;
    GlProgram shadowLayer_;
    GlProgram colored_;
    GlProgram glyph_;
    GlProgram panel_;
    // The GPU copies of a library's meshes, by id, and the serial of that library.
    std::vector<GpuMesh> meshes_;
    std::uint64_t meshesFrom_ = 0;
    GLuint instances_ = 0;
    std::size_t instanceCapacity_ = 0;
    GLuint spotCorners_ = 0;
    GLuint impostorVao_ = 0;  // the spots' square, fed per ball
    Stream spots_;
    Stream trails_;
    Stream sprites_;
    GLuint atlas_ = 0;
    bool atlasLoaded_ = false;
    GLuint framebuffer_ = 0;
    GLuint colorTarget_ = 0;
    GLuint depthTarget_ = 0;
    glm::ivec2 offscreen_{0};
    GLuint shadowFramebuffer_ = 0;
    GLuint shadowTexture_ = 0;
    glm::ivec2 shadowSize_{0};
    bool shadowsInLayer_ = false;  // this frame's shadows are many enough to gather
    std::size_t layerSpot_ = 0;    // the rectangle that lays the layer on the ground
    glm::vec2 layerHalfSize_{0.0F};
    glm::ivec2 window_{1};
    glm::ivec2 target_{1};  // the size the frame being drawn is drawn at
    // Kept between frames: the instances of every batch, back to back.
    std::vector<MeshInstance> instanceData_;
    std::vector<Run> runs_;
    std::vector<int> instanceMeshes_;
    std::vector<Run> casterRuns_;
    std::vector<SpotInstance> spotData_;
    std::vector<SpriteVertex> spriteData_;
    // Canvas triangles drawn with one program, in spriteData_.
    struct SpriteRun {
        bool panel = false;
        std::size_t first = 0;
        std::size_t count = 0;
    };
    std::vector<SpriteRun> canvasRuns_;
    int drawCalls_ = 0;
    bool countShading_ = false;
    std::array<GLuint, kPassCount> shadingQueries_{};
    std::array<bool, kPassCount> passDrawn_{};
    std::array<std::uint64_t, kPassCount> shaded_{};
};

}  // namespace engine
