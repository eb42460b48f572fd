#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object, relative to its parent.
// x right, y up, z forward (left-handed); Euler angles in degrees, applied
// as yaw(y) * pitch(x) * roll(z).
class Transform {
  public:
    explicit Transform(SceneObject& owner);
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    glm::vec3 localPosition() const { return localPosition_; }
    void localPosition(glm::vec3 value);
    // World position; setting it moves the local position so the world one lands there.
    glm::vec3 position() const;
    void position(glm::vec3 value);

    glm::quat localRotation() const { return localRotation_; }
    void localRotation(glm::quat value);
    glm::quat rotation() const;
    void rotation(glm::quat value);

    // Degrees, each in [0, 360), decomposed in yaw-pitch-roll order.
    glm::vec3 localEulerAngles() const;
    void localEulerAngles(glm::vec3 degrees);
    glm::vec3 eulerAngles() const;
    void eulerAngles(glm::vec3 degrees);

    glm::vec3 localScale() const { return localScale_; }
    void localScale(glm::vec3 value);
    // Product of the local scales up the chain: exact unless an ancestor
    // combines rotation with non-uniform scale.
    glm::vec3 lossyScale() const;

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 local_point) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world_point) const;
    // Rotates (no scale, no translation) a local direction into world space.
    glm::vec3 TransformDirection(glm::vec3 local_direction) const;
    glm::vec3 forward() const { return TransformDirection({0.0F, 0.0F, 1.0F}); }
    glm::vec3 right() const { return TransformDirection({1.0F, 0.0F, 0.0F}); }
    glm::vec3 up() const { return TransformDirection({0.0F, 1.0F, 0.0F}); }

    Transform* parent() const { return parent_; }
    // Re-parents (nullptr = scene root). With worldPositionStays the world pose is kept,
    // otherwise the local one. Throws std::invalid_argument if parent is this or a descendant.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::span<Transform* const> children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform& GetChild(std::size_t index) const;
    // The first direct child whose object has this name, or nullptr.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform& ancestor) const;

    // Changes whenever the world pose changes (own or an ancestor's), so caches can compare it.
    std::uint64_t poseVersion() const;
    // The newest pose version of any transform: unchanged means no transform moved.
    static std::uint64_t latestPoseVersion();

    SceneObject& sceneObject() const { return owner_; }

  private:
    // The world pose, worked out once per pose version rather than up the chain per call.
    struct WorldPose {
        glm::mat4 matrix{1.0F};
        glm::quat rotation{1.0F, 0.0F, 0.0F, 0.0F};
        glm::vec3 scale{1.0F};
    };

    void Touch();
    const WorldPose& World() const;

    SceneObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0F};
    glm::quat localRotation_{1.0F, 0.0F, 0.0F, 0.0F};
    glm::vec3 localScale_{1.0F};
    std::uint64_t version_ = 0;
    // Caches, valid while poseVersion() equals their version (0: never filled).
    mutable WorldPose world_;
    mutable std::uint64_t worldVersion_ = 0;
    mutable glm::mat4 inverse_{1.0F};
    mutable std::uint64_t inverseVersion_ = 0;
};

}  // namespace engine
