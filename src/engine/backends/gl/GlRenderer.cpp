/*
 * Turns one gathered draw list into OpenGL draws, either into the window or into an off-screen
 * picture that is read back. Upload first copies the frame's instances, spots, trails and sprites
 * into a few shared buffers and notes which range of them belongs to which draw; the pass methods
 * then address those ranges by first index and count. DrawFrame fixes the order of the passes and
 * sets the depth, blend and stencil state they rely on, so a pass moved elsewhere may find the
 * wrong state. Meshes and the font atlas stay on the GPU between frames, while the rest is sent
 * again each frame. The calls need the renderer's GL context to be current, creation and
 * destruction included.
 */
#include "engine/backends/gl/GlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/backends/gl/ShaderSources.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/detail/FontAtlas.h"
#include "engine/render/detail/Frustum.h"

namespace engine {

namespace {

// Shadows fade over most of their radius, sparks keep a firm core.
// Gathered in a layer only when they crowd the ground, under balls and pops that
// hide most of it, shadows lose nothing drawn at an eighth of the size each way.
constexpr int kShadowDownscale = 8;
// How many times the ground under the layer's rectangle the shadows must cover
// before gathering them pays for the layer's own pass.
constexpr float kLayerWorthCover = 3.0F;
constexpr float kShadowSoftness = 0.75F;
constexpr float kSparkSoftness = 0.45F;
constexpr glm::vec4 kOutlineShade{0.04F, 0.03F, 0.12F, 0.22F};
constexpr float kOutlineLift = 0.002F;

// With a buffer bound to GL_ARRAY_BUFFER, GL reads the pointer argument as a count of bytes into
// that buffer, so the result is a number in disguise and must not be dereferenced.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT: GL takes buffer offsets as pointers
}

// The frame stores the way the light travels; shading wants the way back to it, at length one. A
// light direction of length zero has no normal form, so the frame must supply a real one.
glm::vec3 ToLight(const DrawList& frame) {
    return -glm::normalize(frame.lightDirection);
}

// Minus the camera's forward stands for the way to the viewer, so one halfway vector serves the
// whole frame instead of one per pixel. It bisects the angle only if the forward vector has length
// one, and it needs a light that does not shine straight against the view, where the sum would be
// zero.
glm::vec3 Halfway(const DrawList& frame) {
    return glm::normalize(ToLight(frame) - frame.cameraForward);
}

constexpr GLsizei kSquareCorners = 4;

// In place of a mesh id: the instance is drawn as a shaded square.
constexpr int kImpostor = -1;

// Scaled alike along every axis: a ball, not a stretched sphere.
bool Round(const MeshInstance& instance) {
    // The length of a model matrix column is the scale along that axis, whatever the rotation.
    const float x = glm::length(glm::vec3(instance.model[0]));
    const float y = glm::length(glm::vec3(instance.model[1]));
    const float z = glm::length(glm::vec3(instance.model[2]));
    // The tolerance is a share of the x scale, so large and small balls are judged alike: scales
    // 2, 2.01, 2 differ by 0.01 against an allowed 0.02 and count as round, while 1, 1.05, 1
    // differ by 0.05 against 0.01 and do not.
    constexpr float kTolerance = 0.01F;
    return std::abs(x - y) <= kTolerance * x && std::abs(x - z) <= kTolerance * x;
}

// Records the layout in the vertex array bound now, reading from the buffer now bound to
// GL_ARRAY_BUFFER, so both must be bound before the call. A stride of 0 means tightly packed
// values; a divisor of 0 steps per vertex, 1 steps per instance.
void FloatAttribute(GLuint location, GLint size, GLsizei stride, std::size_t offset, GLuint divisor = 0) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, Offset(offset));
    glVertexAttribDivisor(location, divisor);
}

}  // namespace

// `out` is replaced only after Init succeeds. On failure the half-made renderer is destroyed on
// return and the caller's pointer keeps what it held.
Status GlRenderer::Create(std::unique_ptr<GlRenderer>& out) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (Status ready = renderer->Init(); !ready.ok()) {
        return ready;
    }
    out = std::move(renderer);
    return Status::Ok();
}

// Builds the programs, then the vertex arrays whose layout never changes. Layouts that depend on a
// draw's first instance are left to BindInstances and DrawSpots.
Status GlRenderer::Init() {
    struct Technique {
        GlProgram* program;
        const char* name;
        const char* source;
        const char* prelude;
    };
    // Programs sharing a prelude also share the method that sets their common uniforms:
    // UseMeshProgram for the mesh prelude, DrawSpots for the spot prelude. A new technique needs
    // its entry here and the matching array size.
    const std::array<Technique, 8> techniques{{
        {&lit_, "lit mesh", ShaderSources::kLitMesh, ShaderSources::kMeshPrelude},
        {&sphereImpostor_, "sphere impostor", ShaderSources::kSphereImpostor, ShaderSources::kMeshPrelude},
        {&planarShadow_, "planar shadow", ShaderSources::kPlanarShadow, ShaderSources::kMeshPrelude},
        {&spot_, "spot", ShaderSources::kSpot, ShaderSources::kSpotPrelude},
        {&shadowLayer_, "shadow layer", ShaderSources::kShadowLayer, ShaderSources::kSpotPrelude},
        {&colored_, "coloured", ShaderSources::kColored, ""},
        {&glyph_, "glyph", ShaderSources::kGlyph, ShaderSources::kSpritePrelude},
        {&panel_, "panel", ShaderSources::kPanel, ShaderSources::kSpritePrelude},
    }};
    for (const Technique& technique : techniques) {
        if (Status built = technique.program->Build(technique.name, technique.source, technique.prelude);
            !built.ok()) {
            return built;
        }
    }
    // Gets a name only; its attributes are pointed at draw time, once the mesh's vertex array is
    // bound.
    glGenBuffers(1, &instances_);

    // Spots: a shared unit square, as a strip of two triangles (four corners
    // to shade instead of six), instance data after it.
    static constexpr std::array<float, 8> corners{-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &spots_.vao);
    glBindVertexArray(spots_.vao);
    glGenBuffers(1, &spotCorners_);
    glBindBuffer(GL_ARRAY_BUFFER, spotCorners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STATIC_DRAW);
    // Two floats per corner at location 0. Locations 1 and 2 of this vertex array belong to the
    // instances and are set by DrawSpots.
    FloatAttribute(0, 2, 0, 0);
    glGenBuffers(1, &spots_.buffer);
    glGenVertexArrays(1, &impostorVao_);
    glBindVertexArray(impostorVao_);
    // The array buffer binding is not part of a vertex array, so the corner buffer bound above is
    // still current and this second vertex array reads the same four corners. Binding another
    // buffer in between would break the impostors. Their instance columns come from BindInstances.
    FloatAttribute(0, 2, 0, 0);

    glGenVertexArrays(1, &trails_.vao);
    glBindVertexArray(trails_.vao);
    glGenBuffers(1, &trails_.buffer);
    glBindBuffer(GL_ARRAY_BUFFER, trails_.buffer);
    // Trails and sprites are drawn by vertex range, so these offsets stay valid for the renderer's
    // life; Fill replaces the storage behind the buffer but keeps its name.
    FloatAttribute(0, 3, sizeof(ColorVertex), offsetof(ColorVertex, position));
    FloatAttribute(1, 4, sizeof(ColorVertex), offsetof(ColorVertex, color));

    glGenVertexArrays(1, &sprites_.vao);
    glBindVertexArray(sprites_.vao);
    glGenBuffers(1, &sprites_.buffer);
    glBindBuffer(GL_ARRAY_BUFFER, sprites_.buffer);
    FloatAttribute(0, 3, sizeof(SpriteVertex), offsetof(SpriteVertex, position));
    FloatAttribute(1, 2, sizeof(SpriteVertex), offsetof(SpriteVertex, uv));
    FloatAttribute(2, 4, sizeof(SpriteVertex), offsetof(SpriteVertex, color));
    FloatAttribute(3, 4, sizeof(SpriteVertex), offsetof(SpriteVertex, shape));
    glBindVertexArray(0);

    glUseProgram(glyph_.id());
    // A sampler uniform stays with its program, so setting it once is enough as long as the atlas
    // is bound to unit 0 when glyphs are drawn.
    glUniform1i(glyph_.uniform("uAtlas"), 0);
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // GL's default minifying filter expects mipmaps, and the atlas has a single level; without
    // this the texture would count as incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GL keeps an error until it is asked for, so one question at the end covers the calls above.
    // It would also report an error left over from before Init.
    if (glGetError() != GL_NO_ERROR) {
        return Status::Error("the GL renderer could not make its buffers");
    }
    return Status::Ok();
}

// Emptying the list also makes Upload start again at id 0, since an index in `meshes_` is the
// library's mesh id.
void GlRenderer::DropMeshes() {
    for (const GpuMesh& mesh : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteBuffers(1, &mesh.indices);
    }
    meshes_.clear();
}

GlRenderer::~GlRenderer() {
    DropMeshes();
    // Queries are made on the first counted frame, so a zero name here means there are none to
    // delete.
    if (shadingQueries_[0] != 0) {
        glDeleteQueries(static_cast<GLsizei>(kPassCount), shadingQueries_.data());
    }
    for (Stream* stream : {&spots_, &trails_, &sprites_}) {
        glDeleteVertexArrays(1, &stream->vao);
        glDeleteBuffers(1, &stream->buffer);
    }
    glDeleteVertexArrays(1, &impostorVao_);
    glDeleteBuffers(1, &instances_);
    glDeleteBuffers(1, &spotCorners_);
    glDeleteTextures(1, &atlas_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowTexture_);
    glDeleteRenderbuffers(1, &colorTarget_);
    glDeleteRenderbuffers(1, &depthTarget_);
}

// Leaves `buffer` bound to GL_ARRAY_BUFFER. The capacity is kept per buffer by the caller and
// never shrinks.
void GlRenderer::Fill(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Growing to twice the need keeps a slowly rising frame from changing the size each time: with
    // room for 600 bytes and 1000 needed, the capacity becomes 2000 and then serves any frame up
    // to 2000.
    if (bytes > capacity) {
        capacity = bytes * 2;
    }
    // A fresh store each frame: the driver need not wait for the last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    // WebGL reads a length of zero as "to the end of the source", which overflows.
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    }
}

// Fills the buffers for the whole frame before anything is drawn. It reads `target_` to choose
// mesh detail, so DrawFrame must set that first. Later passes trust the order in which data is
// appended here.
void GlRenderer::Upload(const DrawList& frame) {
    if (frame.meshes != nullptr) {
        if (frame.meshes->serial() != meshesFrom_) {
            // Another engine's library, whose ids name other meshes.
            DropMeshes();
            meshesFrom_ = frame.meshes->serial();
        }
        // Only meshes added since the last frame are uploaded: with 5 on the GPU and 7 in the
        // library, ids 5 and 6 are sent. A mesh altered under an id already uploaded would not be
        // noticed.
        for (int id = static_cast<int>(meshes_.size()); id < frame.meshes->count(); ++id) {
            const MeshData& data = frame.meshes->mesh(id);
            GpuMesh mesh;
            glGenVertexArrays(1, &mesh.vao);
            glBindVertexArray(mesh.vao);
            glGenBuffers(1, &mesh.vertices);
            glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                         data.vertices.data(), GL_STATIC_DRAW);
            // Locations 0 to 3 step per vertex; BindInstances takes 4 to 11 for the instance. The
            // numbers must agree with the mesh shaders' inputs.
            FloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
            FloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
            FloatAttribute(2, 1, sizeof(MeshVertex), offsetof(MeshVertex, face));
            FloatAttribute(3, 1, sizeof(MeshVertex), offsetof(MeshVertex, dent));
            glGenBuffers(1, &mesh.indices);
            // Unlike the array buffer, the index buffer binding is stored in the bound vertex
            // array, which is why DrawInstances can bind the vertex array alone.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                         data.indices.data(), GL_STATIC_DRAW);
            mesh.indexCount = static_cast<GLsizei>(data.indices.size());
            meshes_.push_back(mesh);
        }
        // Unbound so that a later index buffer binding cannot change the last mesh's vertex array.
        glBindVertexArray(0);
    }
    // Sent once for the renderer's life; changes made to the atlas afterwards do not reach the
    // GPU.
    if (!atlasLoaded_ && frame.atlas != nullptr) {
        glBindTexture(GL_TEXTURE_2D, atlas_);
        // GL otherwise expects rows padded to four bytes, while these are packed at one byte a
        // pixel.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     frame.atlas->pixels().data());
        atlasLoaded_ = true;
    }

    // Lit instances and shadow casters share this one array, and runs store indices into it, so it
    // is uploaded only after the last batch has been appended.
    instanceData_.clear();
    runs_.clear();
    // A batch splits into at most one run per level of detail, however its instances spread.
    runs_.reserve(frame.meshBatches.size() * MeshFactory::kDetailLevels);
    casterRuns_.clear();
    for (std::size_t i = 0; i < frame.meshBatches.size(); ++i) {
        const MeshBatch& batch = frame.meshBatches[i];
        AddRuns(frame, i);
        if (!batch.casters.empty()) {
            // Casters keep the batch's own mesh, with no split by detail. NewRun counts from
            // `first` to the end of the array, so it must follow the insertion: 3 casters added
            // after 10 instances give first 10 and count 3.
            const std::size_t first = instanceData_.size();
            instanceData_.insert(instanceData_.end(), batch.casters.begin(), batch.casters.end());
            casterRuns_.push_back(NewRun(batch.mesh, false, first));
        }
    }
    Fill(instances_, instanceCapacity_, instanceData_.data(), instanceData_.size() * sizeof(MeshInstance));

    // The order is a contract with DrawFrame: shadows from index 0, then the particle batches in
    // the frame's order, then the single spot that carries the shadow layer.
    spotData_.assign(frame.shadows.begin(), frame.shadows.end());
    for (const ParticleBatch& batch : frame.particles) {
        spotData_.insert(spotData_.end(), batch.particles.begin(), batch.particles.end());
    }
    shadowsInLayer_ = false;
    if (!frame.shadows.empty()) {
        // One rectangle on the ground over every shadow carries the layer onto it.
        glm::vec2 low(frame.shadows.front().centre.x, frame.shadows.front().centre.z);
        glm::vec2 high = low;
        float covered = 0.0F;
        for (const SpotInstance& shadow : frame.shadows) {
            const glm::vec2 at(shadow.centre.x, shadow.centre.z);
            low = glm::min(low, at - shadow.radius);
            high = glm::max(high, at + shadow.radius);
            // This is the area of the square drawn for a shadow, not of its disc, because the
            // square's pixels are what blending costs.
            covered += 4.0F * shadow.radius * shadow.radius;
        }
        const glm::vec2 middle = (low + high) * 0.5F;
        // Half sizes, because the corners of the unit square run from -1 to 1. Ten shadows of
        // radius 0.5 cover 10; over a rectangle of 2 by 1.5, area 3, that exceeds 3 times 3 and
        // the layer is used, while over 2 by 2 it falls short of 12. A lone shadow covers its
        // rectangle just once and is drawn directly.
        layerHalfSize_ = (high - low) * 0.5F;
        // The layer costs a pass of its own and its rectangle's pixels; a few
        // shadows blend straight onto the ground for less.
        shadowsInLayer_ = covered > kLayerWorthCover * 4.0F * layerHalfSize_.x * layerHalfSize_.y;
        // The radius is 1 since the axes given in DrawShadowsOnGround already hold the rectangle's
        // size. Height and colour come from the first shadow, so the layer takes the shadows to
        // share both. The spot is stored even when the layer is not used; no draw then reaches its
        // index.
        layerSpot_ = spotData_.size();
        spotData_.push_back(
            {{middle.x, frame.shadows.front().centre.y, middle.y}, 1.0F, frame.shadows.front().color});
    }
    Fill(spots_.buffer, spots_.capacity, spotData_.data(), spotData_.size() * sizeof(SpotInstance));

    Fill(trails_.buffer, trails_.capacity, frame.trails.data(), frame.trails.size() * sizeof(ColorVertex));

    // World text comes first, so canvas positions below are shifted by its vertex count.
    spriteData_.assign(frame.worldText.begin(), frame.worldText.end());
    spriteData_.insert(spriteData_.end(), frame.canvas.begin(), frame.canvas.end());
    // The canvas in its own order, cut where it turns from panels to glyphs or back.
    canvasRuns_.clear();
    // Steps by whole triangles and lets the first corner speak for all three. Written as `corner +
    // 2 <` so that an empty canvas does not wrap below zero. With 30 world text vertices, then 6
    // panel and 6 glyph vertices, the runs are a panel run at 30 and a glyph run at 36, 6 vertices
    // each.
    for (std::size_t corner = 0; corner + 2 < frame.canvas.size(); corner += 3) {
        const bool panel = frame.canvas[corner].shape.x > 0.5F;
        if (canvasRuns_.empty() || canvasRuns_.back().panel != panel) {
            canvasRuns_.push_back({panel, frame.worldText.size() + corner, 0});
        }
        canvasRuns_.back().count += 3;
    }
    Fill(sprites_.buffer, sprites_.capacity, spriteData_.data(), spriteData_.size() * sizeof(SpriteVertex));
}

// Leaves `program` in use, so callers can set their own uniforms right after. A uniform the
// program lacks has location -1, which GL ignores, so the three mesh programs can share this one
// list.
void GlRenderer::UseMeshProgram(const GlProgram& program, const DrawList& frame) {
    glUseProgram(program.id());
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    glUniform1f(program.uniform("uDentDepth"), MeshFactory::kDentDepth);
    glUniform3fv(program.uniform("uLightDirection"), 1, glm::value_ptr(frame.lightDirection));
    const glm::vec3 to_light = ToLight(frame);
    const glm::vec3 halfway = Halfway(frame);
    glUniform3fv(program.uniform("uToLight"), 1, glm::value_ptr(to_light));
    glUniform3fv(program.uniform("uHalfway"), 1, glm::value_ptr(halfway));
}

// Instanced draws here always start at instance 0, so a run is chosen by moving the attribute
// offsets: for first 3, they begin 3 instances into the buffer. The offsets go into the bound
// vertex array, so that must be bound beforehand.
void GlRenderer::BindInstances(std::size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const std::size_t base = first * sizeof(MeshInstance);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    // A matrix input takes four locations, one per column: 4 to 7 here.
    for (GLuint column = 0; column < 4; ++column) {
        FloatAttribute(4 + column, 4, stride,
                       base + offsetof(MeshInstance, model) + column * sizeof(glm::vec4), 1);
    }
    FloatAttribute(8, 4, stride, base + offsetof(MeshInstance, color), 1);
    FloatAttribute(9, 4, stride, base + offsetof(MeshInstance, surface), 1);
    FloatAttribute(10, 4, stride, base + offsetof(MeshInstance, weightsLow), 1);
    FloatAttribute(11, 4, stride, base + offsetof(MeshInstance, weightsHigh), 1);
}

// `mesh_id` must already be uploaded. The vertex array is bound before BindInstances writes into
// it, and the null index pointer means the start of its own index buffer.
void GlRenderer::DrawInstances(int mesh_id, std::size_t first, std::size_t count) {
    const GpuMesh& mesh = meshes_[static_cast<std::size_t>(mesh_id)];
    glBindVertexArray(mesh.vao);
    BindInstances(first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    ++drawCalls_;
}

GlRenderer::Run GlRenderer::NewRun(int mesh, bool blended, std::size_t first) const {
    Run run{mesh, blended, false, false, first, instanceData_.size() - first};
    // A negative determinant means the winding is reversed: scales (-1, 1, 1) give -1 and count as
    // mirrored, (-1, -1, 1) give 1 and do not. One such instance marks the whole run, because
    // culling cannot change within a draw.
    for (std::size_t i = first; i < instanceData_.size(); ++i) {
        run.mirrored = run.mirrored || glm::determinant(glm::mat3(instanceData_[i].model)) < 0.0F;
    }
    return run;
}

void GlRenderer::AddRun(int mesh, bool blended, std::size_t first) {
    runs_.push_back(NewRun(mesh, blended, first));
}

// Copies one batch's instances into the shared array, grouped by the mesh that will draw them. A
// batch with instances needs the frame to carry a mesh library.
void GlRenderer::AddRuns(const DrawList& frame, std::size_t batch_index) {
    const MeshBatch& batch = frame.meshBatches[batch_index];
    if (batch.instances.empty()) {
        return;
    }
    const MeshLibrary& library = *frame.meshes;
    // A mesh whose next level is itself has no coarser form, so the batch stays one run in its
    // given order and the measuring below is skipped.
    if (library.Level(batch.mesh, 1) == batch.mesh) {
        const std::size_t first = instanceData_.size();
        instanceData_.insert(instanceData_.end(), batch.instances.begin(), batch.instances.end());
        AddRun(batch.mesh, batch.blended, first);
        return;
    }
    // Each instance at the detail its size on screen needs; one run per level,
    // in the batch's order within it (nearest first for opaque ones). Opaque
    // round balls small enough for a coarser mesh are all drawn as shaded squares.
    const bool balls = !batch.blended && library.shape(batch.mesh).kind == MeshKind::Sphere;
    const Frustum view(frame.viewProjection);
    // Detail follows the height of the target being drawn, so a small picture may use coarser
    // meshes than the window for the same frame.
    const auto pixels = static_cast<float>(target_.y);
    instanceMeshes_.clear();
    for (const MeshInstance& instance : batch.instances) {
        // Half the larger of the x and z scales, which takes the mesh as one unit across: a scale
        // of 2 gives radius 1. The y scale plays no part.
        const float radius = 0.5F * std::max(glm::length(glm::vec3(instance.model[0])),
                                             glm::length(glm::vec3(instance.model[2])));
        const int mesh =
            library.Detailed(batch.mesh, view.ScreenRadius(glm::vec3(instance.model[3]), radius) * pixels);
        // A ball for which the full mesh was chosen keeps it; only one that would get a coarser
        // mesh becomes a square.
        instanceMeshes_.push_back(balls && mesh != batch.mesh && Round(instance) ? kImpostor : mesh);
    }
    // Goes one step past the last level, and that extra step gathers the impostors. The levels
    // must name different meshes, or an instance would be gathered twice. One near ball and two
    // small round ones give a run of 1 mesh and a run of 2 squares.
    for (int level = 0; level <= MeshFactory::kDetailLevels; ++level) {
        const bool impostors = level == MeshFactory::kDetailLevels;
        const int mesh = impostors ? kImpostor : library.Level(batch.mesh, level);
        const std::size_t first = instanceData_.size();
        for (std::size_t k = 0; k < batch.instances.size(); ++k) {
            if (instanceMeshes_[k] == mesh) {
                instanceData_.push_back(batch.instances[k]);
            }
        }
        if (instanceData_.size() > first) {
            // kImpostor is not a valid index into `meshes_`, so the run keeps the batch's mesh id
            // and the flag tells the drawing methods apart.
            AddRun(impostors ? batch.mesh : mesh, batch.blended, first);
            runs_.back().impostor = impostors;
        }
    }
}

void GlRenderer::DrawMeshes(const DrawList& frame, bool blended) {
    UseMeshProgram(lit_, frame);
    for (const Run& run : runs_) {
        // Called once for opaque and once for translucent runs. Impostor runs belong to
        // DrawSphereImpostors and would be drawn twice without this test.
        if (run.blended != blended || run.impostor) {
            continue;
        }
        // Meshes are closed: the faces turned away are hidden behind the others
        // and need not be filled. A translucent mesh must not fill them either, or
        // its far side, lit from behind, blends over its near side and darkens it.
        // A run with a mirrored instance, whose winding is turned round, fills both.
        if (!run.mirrored) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
        DrawInstances(run.mesh, run.first, run.count);
    }
    // Later passes draw flat squares and triangles, and expect culling to be off.
    glDisable(GL_CULL_FACE);
}

void GlRenderer::DrawSphereImpostors(const DrawList& frame) {
    UseMeshProgram(sphereImpostor_, frame);
    const glm::vec3 to_viewer = -frame.cameraForward;
    glUniform3fv(sphereImpostor_.uniform("uToViewer"), 1, glm::value_ptr(to_viewer));
    glUniform3fv(sphereImpostor_.uniform("uCameraRight"), 1, glm::value_ptr(frame.cameraRight));
    glUniform3fv(sphereImpostor_.uniform("uCameraUp"), 1, glm::value_ptr(frame.cameraUp));
    // The light and halfway directions in the camera's frame, where the fragments work.
    const glm::mat3 seen = glm::transpose(glm::mat3(frame.cameraRight, frame.cameraUp, to_viewer));
    // The transposed matrix takes the dot product with the camera's right, up and viewer axes, so
    // a light straight along the camera's up becomes (0, 1, 0). This holds while the three axes
    // have length one and stand at right angles.
    const glm::vec3 to_light = seen * ToLight(frame);
    const glm::vec3 halfway = seen * Halfway(frame);
    glUniform3fv(sphereImpostor_.uniform("uToLightSeen"), 1, glm::value_ptr(to_light));
    glUniform3fv(sphereImpostor_.uniform("uHalfwaySeen"), 1, glm::value_ptr(halfway));
    glBindVertexArray(impostorVao_);
    for (const Run& run : runs_) {
        if (run.impostor) {
            BindInstances(run.first);
            glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, kSquareCorners, static_cast<GLsizei>(run.count));
            ++drawCalls_;
        }
    }
}

void GlRenderer::DrawCasters(const DrawList& frame) {
    UseMeshProgram(planarShadow_, frame);
    glUniform1f(planarShadow_.uniform("uGroundLift"), kOutlineLift);
    glUniform4fv(planarShadow_.uniform("uShade"), 1, glm::value_ptr(kOutlineShade));
    // Each ground pixel darkens once, however many outlines cover it.
    glEnable(GL_STENCIL_TEST);
    // The stencil was cleared to 0 by DrawFrame. The first fragment that also passes the depth
    // test raises it to 1, and later ones at that pixel fail the comparison. A fragment hidden by
    // depth leaves the 0 in place, so it does not use up the pixel.
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    // Flattened along the light, the faces a closed mesh turns to the light keep
    // their winding and cover its outline once; those turned away come out
    // reversed and cover it again, so they are culled.
    for (const Run& run : casterRuns_) {
        if (run.mirrored) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        DrawInstances(run.mesh, run.first, run.count);
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
}

// The two axes set how the squares lie: world x and z for shadows on the ground, camera right and
// up for sparks. Uniforms stay with their program, so what the caller set before remains in force
// when it is selected again here.
void GlRenderer::DrawSpots(const GlProgram& program, const DrawList& frame, std::size_t first,
                           std::size_t count, glm::vec3 axis_a, glm::vec3 axis_b) {
    if (count == 0) {
        return;
    }
    glUseProgram(program.id());
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    glUniform3fv(program.uniform("uAxisA"), 1, glm::value_ptr(axis_a));
    glUniform3fv(program.uniform("uAxisB"), 1, glm::value_ptr(axis_b));
    glBindVertexArray(spots_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, spots_.buffer);
    const std::size_t base = first * sizeof(SpotInstance);
    // Four floats are read from the centre on: its three coordinates and the radius stored behind
    // them. Those two members must stay adjacent in SpotInstance.
    FloatAttribute(1, 4, sizeof(SpotInstance), base + offsetof(SpotInstance, centre), 1);
    FloatAttribute(2, 4, sizeof(SpotInstance), base + offsetof(SpotInstance, color), 1);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, kSquareCorners, static_cast<GLsizei>(count));
    ++drawCalls_;
}

void GlRenderer::DrawShadowLayer(const DrawList& frame) {
    // Rounds up so that the layer still spans the target, with at least one pixel each way: a
    // width of 1080 gives 135, and 1081 gives 136.
    const glm::ivec2 size = glm::max((target_ + kShadowDownscale - 1) / kShadowDownscale, glm::ivec2(1));
    if (shadowFramebuffer_ == 0) {
        glGenFramebuffers(1, &shadowFramebuffer_);
        glGenTextures(1, &shadowTexture_);
    }
    // Unit 1 keeps the layer apart from the font atlas, which glyphs read from unit 0. The active
    // unit is set back below because later texture calls count on it.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    // Storage, filters and attachment are renewed only when the size changes; in other frames the
    // old texture is cleared and drawn over.
    if (size != shadowSize_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, shadowTexture_, 0);
        shadowSize_ = size;
    }
    glActiveTexture(GL_TEXTURE0);
    glViewport(0, 0, size.x, size.y);
    // This framebuffer has no depth buffer, and what stands in front of a shadow is sorted out
    // when the layer is laid on the ground.
    glDisable(GL_DEPTH_TEST);
    // White means full light: nothing covered yet.
    glClearColor(1.0F, 1.0F, 1.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    // Each shadow lets through what it does not cover: the layer keeps the product.
    glEnable(GL_BLEND);
    // The source colour is dropped and what is stored is multiplied by one minus the source alpha.
    // Two shadows of alpha 0.3 leave 0.7 and then 0.49, whatever their order.
    glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(spot_.id());
    glUniform1f(spot_.uniform("uSoftness"), kShadowSoftness);
    DrawSpots(spot_, frame, 0, frame.shadows.size(), {1.0F, 0.0F, 0.0F}, {0.0F, 0.0F, 1.0F});
}

void GlRenderer::DrawShadowsOnGround(const DrawList& frame) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(shadowLayer_.id());
    glUniform1i(shadowLayer_.uniform("uLight"), 1);
    // The size of one pixel of the full target, not of the smaller layer: 1/800, or 0.00125, for a
    // width of 800.
    const glm::vec2 pixel = 1.0F / glm::vec2(target_);
    glUniform2fv(shadowLayer_.uniform("uPixel"), 1, glm::value_ptr(pixel));
    // Depth tested at the ground's height: whatever stands on it keeps its colour.
    DrawSpots(shadowLayer_, frame, layerSpot_, 1, {layerHalfSize_.x, 0.0F, 0.0F},
              {0.0F, 0.0F, layerHalfSize_.y});
}

// `first` and `count` are in vertices, not triangles. The matrix decides the space: the frame's
// view for trails and world text, the screen's for the canvas.
void GlRenderer::DrawTriangles(const GlProgram& program, Stream& stream, std::size_t first, std::size_t count,
                               const float* matrix) {
    if (count == 0) {
        return;
    }
    glUseProgram(program.id());
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, matrix);
    glBindVertexArray(stream.vao);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
    ++drawCalls_;
}

// Counting shaded pixels takes desktop GL's sample queries, which WebGL 2 lacks
// (countShading_ stays off there).
void GlRenderer::BeginPass([[maybe_unused]] Pass pass) {
#ifndef __EMSCRIPTEN__
    // GL allows one such query at a time, so passes must not nest and EndPass must come before the
    // next BeginPass.
    if (countShading_) {
        const auto index = static_cast<std::size_t>(pass);
        glBeginQuery(GL_SAMPLES_PASSED, shadingQueries_[index]);
        passDrawn_[index] = true;
    }
#endif
}

void GlRenderer::EndPass() {
#ifndef __EMSCRIPTEN__
    if (countShading_) {
        glEndQuery(GL_SAMPLES_PASSED);
    }
#endif
}

// Asking for a result waits until the GPU has finished the pass, so counting slows the frame. A
// pass that was not begun, such as the shadow layer when shadows are drawn directly, reports 0.
void GlRenderer::ReadShading() {
    for (std::size_t i = 0; i < kPassCount; ++i) {
        GLuint64 pixels = 0;
#ifndef __EMSCRIPTEN__
        if (passDrawn_[i]) {
            glGetQueryObjectui64v(shadingQueries_[i], GL_QUERY_RESULT, &pixels);
        }
#endif
        shaded_[i] = pixels;
    }
}

void GlRenderer::DrawFrame(const DrawList& frame, glm::ivec2 target, GLuint framebuffer) {
    drawCalls_ = 0;
    // Set before Upload, which measures instances against this height.
    target_ = target;
    Upload(frame);
    if (countShading_ && shadingQueries_[0] == 0) {
        glGenQueries(static_cast<GLsizei>(kPassCount), shadingQueries_.data());
    }
    passDrawn_.fill(false);
    // The layer changes the framebuffer, viewport, clear colour and blending, so it comes before
    // the target is bound and the state below is set afresh.
    if (shadowsInLayer_) {
        BeginPass(Pass::ShadowLayer);
        DrawShadowLayer(frame);
        EndPass();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, target.x, target.y);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0F);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    BeginPass(Pass::Opaque);
    // The balls first: their pixels write their own depth and are shaded however
    // they stand, while the ground and pieces after them skip what the balls hide.
    DrawSphereImpostors(frame);
    DrawMeshes(frame, false);
    EndPass();

    glEnable(GL_BLEND);
    // Alpha is blended apart from colour so that the target stays opaque: 0.3 over 1 gives 0.3 +
    // 0.7 = 1, where the colour factors would give 0.09 + 0.7 = 0.79.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // From here on surfaces are tested against the opaque depth but leave none, so translucent
    // things do not cut holes in one another; their order of drawing decides the result.
    glDepthMask(GL_FALSE);
    // Shadows lie on the ground, under the translucent pieces; sparks face the camera.
    BeginPass(Pass::Outlines);
    DrawCasters(frame);
    EndPass();
    BeginPass(Pass::Shadows);
    if (shadowsInLayer_) {
        DrawShadowsOnGround(frame);
    } else {
        glUseProgram(spot_.id());
        glUniform1f(spot_.uniform("uSoftness"), kShadowSoftness);
        DrawSpots(spot_, frame, 0, frame.shadows.size(), {1.0F, 0.0F, 0.0F}, {0.0F, 0.0F, 1.0F});
    }
    EndPass();
    BeginPass(Pass::Translucent);
    DrawMeshes(frame, true);
    EndPass();
    BeginPass(Pass::Trails);
    DrawTriangles(colored_, trails_, 0, frame.trails.size(), glm::value_ptr(frame.viewProjection));
    EndPass();
    // Particles follow the shadows in the spot buffer: with 4 shadows and batches of 10 and 5, the
    // draws start at 4 and 14.
    std::size_t first = frame.shadows.size();
    glUseProgram(spot_.id());
    // Shadows may have used the same program with their own softness in this frame, so it must be
    // set again.
    glUniform1f(spot_.uniform("uSoftness"), kSparkSoftness);
    BeginPass(Pass::Sparks);
    for (const ParticleBatch& batch : frame.particles) {
        DrawSpots(spot_, frame, first, batch.particles.size(), frame.cameraRight, frame.cameraUp);
        first += batch.particles.size();
    }
    EndPass();

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    BeginPass(Pass::Text);
    DrawTriangles(glyph_, sprites_, 0, frame.worldText.size(), glm::value_ptr(frame.viewProjection));
    EndPass();
    // World text above can be hidden by the scene; the canvas covers whatever was drawn before it.
    glDisable(GL_DEPTH_TEST);
    // Canvas coordinates start at the bottom left and are measured in the frame's screen size, not
    // in target pixels, so a picture of another size shows the same layout scaled.
    const glm::mat4 screen = glm::ortho(0.0F, frame.screenSize.x, 0.0F, frame.screenSize.y, -1.0F, 1.0F);
    BeginPass(Pass::Canvas);
    for (const SpriteRun& run : canvasRuns_) {
        DrawTriangles(run.panel ? panel_ : glyph_, sprites_, run.first, run.count, glm::value_ptr(screen));
    }
    EndPass();
    // Clearing obeys the depth mask, so leaving it off would keep this frame's depth into the next
    // one.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    if (countShading_) {
        ReadShading();
    }
}

void GlRenderer::Draw(const DrawList& frame) {
    DrawFrame(frame, window_, 0);
}

// Reads whichever framebuffer is bound for reading, so the caller binds it first. On failure `out`
// has already been resized and its pixels are not to be used.
Status GlRenderer::ReadPixels(glm::ivec2 size, RgbaImage& out) const {
    out.width = size.x;
    out.height = size.y;
    out.pixels.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        return Status::Error("cannot read the drawn frame back");
    }
    // GL rows run from the bottom; pictures from the top. The frame is opaque.
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    // Swaps rows from the outside in: for a height of 5, rows 0 and 4, then 1 and 3, with row 2
    // staying put.
    for (int y = 0; y < size.y / 2; ++y) {
        std::swap_ranges(
            out.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row),
            out.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y + 1) * row),
            out.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(size.y - 1 - y) * row));
    }
    for (std::size_t i = 3; i < out.pixels.size(); i += 4) {
        out.pixels[i] = 255;
    }
    return Status::Ok();
}

// Draws through the same DrawFrame as the window, into a framebuffer kept for further pictures,
// and leaves the window's framebuffer bound after drawing.
Status GlRenderer::DrawToImage(const DrawList& frame, int width, int height, RgbaImage& out) {
    if (width <= 0 || height <= 0) {
        return Status::Error("a picture needs a size");
    }
    if (framebuffer_ == 0) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colorTarget_);
        glGenRenderbuffers(1, &depthTarget_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Pictures of the same size reuse the storage. The depth target also holds the stencil that
    // DrawCasters needs.
    if (offscreen_ != glm::ivec2(width, height)) {
        glBindRenderbuffer(GL_RENDERBUFFER, colorTarget_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depthTarget_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorTarget_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthTarget_);
        offscreen_ = {width, height};
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return Status::Error("cannot draw off screen at " + std::to_string(width) + "x" +
                             std::to_string(height));
    }
    DrawFrame(frame, offscreen_, framebuffer_);
    // Must come before the window's framebuffer is bound again, or the window would be read
    // instead.
    Status read = ReadPixels(offscreen_, out);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return read;
}

// Call it after Draw and before the window swaps its buffers; after a swap the back buffer's
// contents are undefined.
Status GlRenderer::ReadDrawnFrame(RgbaImage& out) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    return ReadPixels(window_, out);
}

}  // namespace engine
