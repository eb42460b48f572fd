/*
 * Keeps a local pose under an optional parent and works out the world pose on demand. Setters
 * stamp the transform through Touch; World and worldToLocalMatrix compare the newest stamp between
 * here and the root with the one their cached result was built for, and rebuild only if they
 * differ, so a moved parent need not notify its children. World-space setters convert into the
 * parent's space and pass the result to the local ones. SetParent and the destructor keep parent
 * and child links in step.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <atomic>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/Contract.h"
#include "engine/scene/EulerAngles.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// One clock for every transform: a change stamps a value newer than any other,
// so the largest stamp up the chain moves whenever any link of it changes.
std::atomic<std::uint64_t> pose_clock{0};

// Divides per axis, giving 0 where the divisor is 0 instead of an infinity: (2, 2, 2) by (4, 1, 0)
// gives (0.5, 2, 0).
glm::vec3 SafeDivide(glm::vec3 value, glm::vec3 by) {
    glm::vec3 result;
    for (int i = 0; i < 3; ++i) {
        result[i] = by[i] == 0.0F ? 0.0F : value[i] / by[i];
    }
    return result;
}

}  // namespace

Transform::Transform(SceneObject& owner) : owner_(owner) {
    Touch();
}

Transform::~Transform() {
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
    }
    // A parent may be freed before its children, which then become roots. They keep their local
    // pose, so their world pose changes and needs a new stamp.
    for (Transform* child : children_) {
        child->parent_ = nullptr;
        child->Touch();
    }
}

void Transform::Touch() {
    version_ = ++pose_clock;
}

void Transform::localPosition(glm::vec3 value) {
    localPosition_ = value;
    Touch();
}

glm::vec3 Transform::position() const {
    return parent_ == nullptr ? localPosition_ : parent_->TransformPoint(localPosition_);
}

void Transform::position(glm::vec3 value) {
    localPosition(parent_ == nullptr ? value : parent_->InverseTransformPoint(value));
}

void Transform::localRotation(glm::quat value) {
    // The other rotation and Euler setters end here too, so what they store is also normalized and
    // stamped.
    localRotation_ = glm::normalize(value);
    Touch();
}

glm::quat Transform::rotation() const {
    return parent_ == nullptr ? localRotation_ : parent_->World().rotation * localRotation_;
}

void Transform::rotation(glm::quat value) {
    // World rotation is parent times local, so the parent's inverse goes on the left. With a
    // parent turned 90 degrees about y, a wanted 120 about y is stored as 30.
    localRotation(parent_ == nullptr ? value : glm::inverse(parent_->World().rotation) * value);
}

glm::vec3 Transform::localEulerAngles() const {
    // Worked out from the quaternion, so angles may read back in another form: a yaw set to -90
    // returns as about 270.
    return EulerAngles::FromQuaternion(localRotation_);
}

void Transform::localEulerAngles(glm::vec3 degrees) {
    localRotation(EulerAngles::ToQuaternion(degrees));
}

glm::vec3 Transform::eulerAngles() const {
    return EulerAngles::FromQuaternion(rotation());
}

void Transform::eulerAngles(glm::vec3 degrees) {
    rotation(EulerAngles::ToQuaternion(degrees));
}

void Transform::localScale(glm::vec3 value) {
    localScale_ = value;
    Touch();
}

glm::vec3 Transform::lossyScale() const {
    return parent_ == nullptr ? localScale_ : parent_->World().scale * localScale_;
}

const Transform::WorldPose& Transform::World() const {
    const std::uint64_t version = poseVersion();
    if (version == worldVersion_) {
        return world_;
    }
    // A point is scaled first, then rotated, then moved; another order would let the scale or
    // rotation distort the position.
    glm::mat4 local = glm::translate(glm::mat4(1.0F), localPosition_) * glm::mat4_cast(localRotation_);
    local = glm::scale(local, localScale_);
    if (parent_ == nullptr) {
        world_ = {local, localRotation_, localScale_};
    } else {
        const WorldPose& above = parent_->World();
        // Rotation and scale are carried beside the matrix because a rotated child under an
        // unevenly scaled parent is sheared, and such a matrix cannot be split back into the two.
        world_ = {above.matrix * local, above.rotation * localRotation_, above.scale * localScale_};
    }
    worldVersion_ = version;
    return world_;
}

glm::mat4 Transform::localToWorldMatrix() const {
    return World().matrix;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    const std::uint64_t version = poseVersion();
    // The inverse has its own stamp, so it is computed only when asked for and at most once per
    // change.
    if (version != inverseVersion_) {
        inverse_ = glm::inverse(World().matrix);
        inverseVersion_ = version;
    }
    return inverse_;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local_point) const {
    return glm::vec3(World().matrix * glm::vec4(local_point, 1.0F));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world_point) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world_point, 1.0F));
}

glm::vec3 Transform::TransformDirection(glm::vec3 local_direction) const {
    // Uses the rotation alone, so the length is kept whatever the scale.
    return rotation() * local_direction;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // A loop in the links would keep the walks up to the root, such as poseVersion, from ever
    // ending.
    PC_ASSERT(parent == nullptr || (parent != this && !parent->IsChildOf(*this)),
              "Transform '" + owner_.name() + "' cannot become a child of itself or of its own descendant '" +
                  parent->sceneObject().name() + "'");
    // All four are read while the old parent is still linked, as they depend on it.
    const bool was_active = owner_.activeInHierarchy();
    const glm::vec3 world_position = position();
    const glm::quat world_rotation = rotation();
    const glm::vec3 world_scale = lossyScale();

    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    if (worldPositionStays) {
        // parent_ is already the new one, so these setters convert the saved world values into its
        // space.
        rotation(world_rotation);
        position(world_position);
        localScale_ = parent_ == nullptr ? world_scale : SafeDivide(world_scale, parent_->lossyScale());
    }
    // Needed even if no setter ran, since a new chain of parents changes the world pose. It also
    // covers the direct write to localScale_.
    Touch();
    // Comes last because it may run hooks, which then see finished links and pose.
    owner_.OnHierarchyActiveChanged(was_active);
}

Transform& Transform::GetChild(std::size_t index) const {
    PC_ASSERT(index < children_.size(), "one of the children");
    return *children_[index];
}

Transform* Transform::Find(std::string_view name) const {
    const auto found = std::find_if(children_.begin(), children_.end(),
                                    [name](const Transform* child) { return child->owner_.name() == name; });
    return found == children_.end() ? nullptr : *found;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* link = parent_; link != nullptr; link = link->parent_) {
        if (link == &ancestor) {
            return true;
        }
    }
    return false;
}

std::uint64_t Transform::latestPoseVersion() {
    // While this value stands still, no transform at all has been stamped, which spares checking
    // them one by one.
    return pose_clock;
}

std::uint64_t Transform::poseVersion() const {
    // With stamps 5 here, 9 on the parent and 7 on the root the result is 9. If the root then
    // moves and gets 10, the result is 10 and a cache built for 9 is stale.
    std::uint64_t newest = version_;
    for (const Transform* link = parent_; link != nullptr; link = link->parent_) {
        newest = std::max(newest, link->version_);
    }
    return newest;
}

}  // namespace engine
