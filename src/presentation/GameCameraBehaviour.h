#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"
#include "engine/tween/TweenHandle.h"
#include "generated/GameComponents.h"

class Contexts;

namespace engine {
class CameraOffset;
class TweenManager;
class VirtualCamera;
}  // namespace engine

// Holds the camera rig and drives it from the Game context: one entity of its own
// carries the camera offset and the selected camera, and the lens requests
// (field of view, orthographic size) act on the first virtual camera.
class GameCameraBehaviour final : public engine::Behaviour,
                                  public ICameraOffsetListener,
                                  public ISelectedCameraListener,
                                  public ICameraFovListener,
                                  public ICameraOrthoSizeListener {
  public:
    // The cameras and extensions live on this object or its children; the camera
    // entity goes into contexts, and lens changes play on tweens.
    GameCameraBehaviour(std::vector<engine::VirtualCamera*> virtualCameras,
                        std::vector<engine::CameraOffset*> cameraOffsets, Contexts& contexts,
                        engine::TweenManager& tweens);

    // Makes the camera entity in the Game context, links this object to it,
    // registers the four listeners and adds CameraOffset (0, zero) and SelectedCamera 0.
    void OnCreate() override;
    // Unlinks the object from the entity.
    void OnDestroy() override;

    // Every offset extension takes offset; cameraX is carried but not used.
    void OnCameraOffset(GameEntity& entity, float cameraX, const glm::vec3& offset) override;
    // Camera index gets priority L + 5 (L cameras), every other camera i gets L - i.
    void OnSelectedCamera(GameEntity& entity, std::int32_t index) override;
    // Stops a lens tween still playing, then sets camera 0's lens value at once
    // (direct) or tweens it there over 1 s. Throws std::logic_error without cameras.
    void OnCameraFov(GameEntity& entity, float value, bool direct) override;
    void OnCameraOrthoSize(GameEntity& entity, float value, bool direct) override;

    [[nodiscard]] GameEntity* linkedEntity() const { return linkedEntity_; }
    [[nodiscard]] const std::vector<engine::VirtualCamera*>& virtualCameras() const {
        return virtualCameras_;
    }

  private:
    // Which lens value of camera 0 a request changes.
    enum class LensValue { FieldOfView, OrthographicSize };
    void RequestLens(LensValue which, float value, bool direct);

    std::vector<engine::VirtualCamera*> virtualCameras_;
    std::vector<engine::CameraOffset*> cameraOffsets_;
    Contexts& contexts_;
    engine::TweenManager& tweens_;
    GameEntity* linkedEntity_ = nullptr;
    engine::TweenHandle tween_;
};
