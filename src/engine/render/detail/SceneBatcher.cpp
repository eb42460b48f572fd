#include "engine/render/detail/SceneBatcher.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/render/BlendShapeMesh.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/detail/ParticleBurst.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TextMesh3D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

constexpr float kShadowAlpha = 0.3F;
constexpr float kShadowSpread = 1.3F;
constexpr float kShadowHeightCap = 2.0F;
// Lifted off the ground toward the camera, so flat effects never fight it for depth.
constexpr float kGroundLift = 0.004F;
constexpr float kTrailLift = 0.02F;
constexpr float kTextOutline = 0.22F;
constexpr float kStandingHeight = 0.05F;

glm::vec4 Surface(const RenderMaterial& material) {
    return {material.specular, material.shininess, material.emission, 0.0F};
}

// Reaches clearly above the ground: the ground itself and flat looks cast nothing.
bool Stands(const SceneObject& object) {
    return object.transform().position().y + 0.5F * std::abs(object.transform().lossyScale().y) >
           kStandingHeight;
}

float Radius(const SceneObject& object) {
    const glm::vec3 scale = object.transform().lossyScale();
    return 0.5F * std::max(std::abs(scale.x), std::abs(scale.z));
}

// Whether the middle point of a trail lies on the straight, evenly timed way
// from the first to the last, near enough that leaving it out shows no change.
bool OnTheWay(glm::vec3 from, float from_age, glm::vec3 middle, float middle_age, glm::vec3 to,
              float to_age) {
    constexpr float kOffLine = 0.002F;  // world units
    constexpr float kOffTime = 0.002F;  // seconds
    const glm::vec3 way = to - from;
    const float length_squared = glm::dot(way, way);
    if (length_squared < 1e-12F) {
        return false;
    }
    const float t = glm::dot(middle - from, way) / length_squared;
    if (t <= 0.0F || t >= 1.0F) {
        return false;
    }
    const glm::vec3 off = middle - (from + way * t);
    return glm::dot(off, off) <= kOffLine * kOffLine &&
           std::abs(middle_age - (from_age + (to_age - from_age) * t)) <= kOffTime;
}

// Every unit mesh fits in the unit cube, whose corners lie this far from its centre.
constexpr float kUnitBound = 0.87F;
// Text whose letters would be under a pixel or so high on a phone's screen.
constexpr float kSmallestText = 1.0F / 900.0F;

}  // namespace

bool SceneBatcher::AddInstance(MeshBatch& batch, const MeshInstance& instance) {
    const glm::vec3 centre(instance.model[3]);
    const float x = glm::length(glm::vec3(instance.model[0]));
    const float y = glm::length(glm::vec3(instance.model[1]));
    const float z = glm::length(glm::vec3(instance.model[2]));
    if (!frustum_.Sees(centre, kUnitBound * std::max({x, y, z}))) {
        return false;
    }
    batch.instances.push_back(instance);
    return true;
}

MeshBatch& SceneBatcher::Batch(int mesh, bool blended, DrawList& out) {
    const std::size_t slot = static_cast<std::size_t>(mesh) * 2 + (blended ? 1U : 0U);
    if (slot >= out.meshBatches.size()) {
        out.meshBatches.resize(slot + 1);
    }
    MeshBatch& batch = out.meshBatches[slot];
    batch.mesh = mesh;
    batch.blended = blended;
    return batch;
}

void SceneBatcher::Build(const Scene& scene, const Camera& camera, DrawList& out) {
    for (MeshBatch& batch : out.meshBatches) {
        batch.instances.clear();
        batch.casters.clear();
    }
    for (ParticleBatch& batch : out.particles) {
        batch.particles.clear();
    }
    out.shadows.clear();
    out.trails.clear();
    // Room for as many trails as the last frame drew, each at its longest and
    // unmerged: trails bend at other moments, and the most bends yet must not
    // allocate in the middle of play.
    out.trails.reserve(trailRoom_);
    trailRoom_ = 0;
    out.worldText.clear();

    out.viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    frustum_ = Frustum(out.viewProjection);
    out.cameraRight = camera.transform().right();
    out.cameraUp = camera.transform().up();
    forward_ = camera.transform().forward();
    out.cameraForward = forward_;
    out.lightDirection = glm::normalize(kLightDirection);
    out.meshes = &meshes_;
    const float now = scene.time().time();
    for (const auto& object : scene.objects()) {
        if (!object->isDestroyed() && object->activeInHierarchy()) {
            AddObject(*object, now, out);
        }
    }
    // Nearest first: what lies behind fails the depth test before it is shaded.
    const glm::vec3 forward = forward_;
    for (MeshBatch& batch : out.meshBatches) {
        if (!batch.blended) {
            std::sort(batch.instances.begin(), batch.instances.end(),
                      [forward](const MeshInstance& a, const MeshInstance& b) {
                          return glm::dot(glm::vec3(a.model[3]), forward) <
                                 glm::dot(glm::vec3(b.model[3]), forward);
                      });
        }
    }
}

void SceneBatcher::AddObject(const SceneObject& object, float now, DrawList& out) {
    for (const auto& behaviour : object.behaviours()) {
        if (!behaviour->enabled()) {
            continue;
        }
        if (const auto* renderer = dynamic_cast<const MeshRenderer*>(behaviour.get())) {
            const RenderMaterial& material = materials_.Find(renderer->material());
            const glm::vec4 color = material.color * renderer->color();
            MeshBatch& batch = Batch(meshes_.Id(renderer->shape()), color.a < 0.999F, out);
            const MeshInstance instance{
                object.transform().localToWorldMatrix(), color, Surface(material), {}, {}};
            (void)AddInstance(batch, instance);
            // Balls and discs get a soft round shadow; standing pieces cast their outline,
            // which may reach into the view when they stand outside it. Translucent ones
            // cast neither: it would show through them and darken them.
            if (batch.blended) {
                continue;
            }
            if (renderer->shape().kind == MeshKind::Sphere || renderer->shape().kind == MeshKind::Cylinder) {
                AddShadow(object, out);
            } else if (Stands(object)) {
                batch.casters.push_back(instance);
            }
        } else if (const auto* dented = dynamic_cast<const BlendShapeMesh*>(behaviour.get())) {
            const RenderMaterial& material = materials_.Find(dented->material());
            const glm::vec4 color = material.color * dented->color();
            MeshInstance instance{object.transform().localToWorldMatrix(), color, Surface(material), {}, {}};
            const std::span<const float> weights = dented->weights();
            for (std::size_t face = 0; face < weights.size() && face < MeshFactory::kMaxFaces; ++face) {
                (face < 4 ? instance.weightsLow : instance.weightsHigh)[static_cast<int>(face % 4)] =
                    weights[face] / 100.0F;
            }
            const FaceLayout layout{dented->faceCount(), dented->faceOffset()};
            MeshBatch& batch = Batch(meshes_.Id(dented->shape(), layout), color.a < 0.999F, out);
            (void)AddInstance(batch, instance);
            if (!batch.blended && Stands(object)) {
                batch.casters.push_back(instance);
            }
        } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(behaviour.get())) {
            AddTrail(object, *trail, now, out);
        } else if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(behaviour.get())) {
            AddParticles(object, *emitter, out);
        } else if (const auto* label = dynamic_cast<const TextMesh3D*>(behaviour.get())) {
            AddText(object, *label, out);
        }
    }
}

void SceneBatcher::AddShadow(const SceneObject& object, DrawList& out) {
    const glm::vec3 centre = object.transform().position();
    const float radius = Radius(object);
    const float bottom = centre.y + radius;
    if (bottom <= 0.0F) {
        return;
    }
    // Pieces stacked high only to draw over others still look as if they rest on the board.
    const float height = std::min(bottom, kShadowHeightCap * radius);
    // Cast along the light onto the ground.
    const glm::vec3 light = out.lightDirection;
    const glm::vec3 ground(centre.x + light.x / -light.y * height * 0.5F, kGroundLift,
                           centre.z + light.z / -light.y * height * 0.5F);
    if (frustum_.Sees(ground, radius * kShadowSpread)) {
        out.shadows.push_back({ground, radius * kShadowSpread, {0.05F, 0.04F, 0.12F, kShadowAlpha}});
    }
}

void SceneBatcher::AddTrail(const SceneObject& object, const TrailRenderer& trail, float now, DrawList& out) {
    const float life = std::max(trail.lifetime(), 1e-3F);
    const glm::vec3 lift = -forward_ * kTrailLift;
    glm::vec3 previous = object.transform().position();
    float previous_age = 0.0F;
    const glm::vec4 color = trail.color();
    const auto corner = [&](glm::vec3 at, glm::vec3 side, float age) {
        const float left = 1.0F - age / life;
        out.trails.push_back(
            {at + lift + side * (trail.width() * 0.5F * left), {glm::vec3(color), color.a * left}});
    };
    const auto age_of = [&](std::size_t i) { return std::min(now - trail.sample(i).time, life); };
    trailRoom_ += TrailRenderer::kCapacity * 6;
    for (std::size_t i = 0; i < trail.sampleCount(); ++i) {
        const glm::vec3 at = trail.sample(i).position;
        const float age = age_of(i);
        const bool last = age >= life || i + 1 == trail.sampleCount();
        // Width and fade fall linearly with age, so a run at one speed along one
        // line is drawn exactly by a single quad: its inner points are skipped.
        if (!last && OnTheWay(previous, previous_age, at, age, trail.sample(i + 1).position, age_of(i + 1))) {
            continue;
        }
        const glm::vec3 along = previous - at;
        if (glm::dot(along, along) > 1e-10F) {
            const glm::vec3 side = glm::normalize(glm::cross(along, forward_));
            corner(previous, side, previous_age);
            corner(previous, -side, previous_age);
            corner(at, -side, age);
            corner(previous, side, previous_age);
            corner(at, -side, age);
            corner(at, side, age);
        }
        if (last) {
            break;
        }
        previous = at;
        previous_age = age;
    }
}

void SceneBatcher::AddParticles(const SceneObject& object, const ParticleEmitter& emitter, DrawList& out) {
    if (!emitter.isPlaying() || emitter.playTime() > emitter.sparkLife()) {
        return;
    }
    const auto found =
        std::find_if(out.particles.begin(), out.particles.end(),
                     [&](const ParticleBatch& batch) { return batch.material == emitter.material(); });
    ParticleBatch* batch = found == out.particles.end() ? nullptr : &*found;
    if (batch == nullptr) {
        batch = &out.particles.emplace_back();
        batch->material = emitter.material();
    }
    const glm::vec4 color = materials_.Find(emitter.material()).color * emitter.startColor();
    ParticleBurst::Append({emitter.sparkCount(), emitter.sparkLife()},
                          object.transform().position() - forward_ * kTrailLift, out.cameraRight,
                          out.cameraUp, std::abs(object.transform().lossyScale().x), emitter.playTime(),
                          color, batch->particles);
}

void SceneBatcher::AddText(const SceneObject& object, const TextMesh3D& label, DrawList& out) {
    if (label.text().empty()) {
        return;
    }
    const float scale = std::abs(object.transform().lossyScale().x);
    float size = label.characterSize() * scale;
    const float width = text_.Width(label.text()) * size;
    const float widest = label.maxWidth() * scale;
    if (widest > 0.0F && width > widest) {
        size *= widest / width;
    }
    const glm::vec3 anchor = object.transform().position();
    if (!frustum_.Sees(anchor, std::max(width, size)) ||
        frustum_.ScreenRadius(anchor, size) < kSmallestText) {
        return;
    }
    TextLayout::Style style;
    style.size = size;
    style.color = label.color();
    style.outline = kTextOutline;
    style.wrap = false;
    text_.AppendPlain(label.text(), style, Rect{}, {anchor, out.cameraRight, out.cameraUp}, out.worldText);
}

}  // namespace engine
