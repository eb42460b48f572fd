#pragma once

#include <cstdint>

namespace engine {

class Scene;
class SceneObject;
class Time;
class Transform;

// A piece of logic or data attached to a scene object. The scene calls the hooks:
// OnCreate once when added, OnEnable/OnDisable as the behaviour becomes active or
// inactive (enabled and its object active in the hierarchy), OnStart once before
// the first frame step it is active in, the per-frame hooks while active, and
// OnDestroy once when its object is destroyed.
// The default Update, FixedUpdate and LateUpdate tell the scene the behaviour does not
// use that hook, and the scene stops calling it; so an override must not call them.
class Behaviour {
  public:
    Behaviour() = default;
    virtual ~Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void Update() { unusedHooks_ |= kUpdateHook; }
    virtual void FixedUpdate() { unusedHooks_ |= kFixedUpdateHook; }
    virtual void LateUpdate() { unusedHooks_ |= kLateUpdateHook; }

    SceneObject& sceneObject() const;
    Transform& transform() const;
    Scene& scene() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    // Disabling stops the hooks of this behaviour only (OnDisable/OnEnable as it changes).
    void enabled(bool value);
    // Enabled and on an object that is active in the hierarchy and not destroyed.
    bool isActiveAndEnabled() const;

  private:
    friend class SceneObject;
    friend class Scene;

    // One bit per per-frame hook, for the scene to skip behaviours that do not use it.
    enum HookBit : std::uint8_t {
        kFixedUpdateHook = 1U << 0U,
        kUpdateHook = 1U << 1U,
        kLateUpdateHook = 1U << 2U,
        kAllHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook,
    };

    bool uses(HookBit hook) const { return (unusedHooks_ & hook) == 0; }

    SceneObject* owner_ = nullptr;
    std::uint8_t unusedHooks_ = 0;
    bool enabled_ = true;
    bool started_ = false;
};

}  // namespace engine
