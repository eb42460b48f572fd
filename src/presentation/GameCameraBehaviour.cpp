/*
 * Turns component changes on one camera entity into settings of the camera rig. OnCreate makes and
 * links that entity and registers this object for its events; the callbacks then pass offsets to
 * the extensions, rank the virtual cameras by priority, and send both kinds of lens request
 * through RequestLens. The two kinds share one tween handle, so a new request replaces the tween
 * of an earlier one.
 */
#include "presentation/GameCameraBehaviour.h"

#include <utility>

#include "engine/camera/CameraOffset.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/platform/Contract.h"
#include "engine/tween/TweenManager.h"
#include "generated/Contexts.h"
#include "presentation/EntityLink.h"

namespace {
constexpr float kLensTweenSeconds = 1.0F;
// The selected camera outranks every other by this much over the camera count.
constexpr int kSelectedBonus = 5;
}  // namespace

GameCameraBehaviour::GameCameraBehaviour(std::vector<engine::VirtualCamera*> virtualCameras,
                                         std::vector<engine::CameraOffset*> cameraOffsets, Contexts& contexts,
                                         engine::TweenManager& tweens)
    : virtualCameras_(std::move(virtualCameras)),
      cameraOffsets_(std::move(cameraOffsets)),
      contexts_(contexts),
      tweens_(tweens) {}

void GameCameraBehaviour::OnCreate() {
    GameEntity& entity = *contexts_.game().CreateEntity();
    linkedEntity_ = &entity;
    EntityLink::Link(sceneObject(), entity);
    entity.AddCameraOffsetListener(this);
    entity.AddSelectedCameraListener(this);
    entity.AddCameraFovListener(this);
    entity.AddCameraOrthoSizeListener(this);
    entity.AddCameraOffset(0.0F, glm::vec3(0.0F));
    entity.AddSelectedCamera(0);
}

void GameCameraBehaviour::OnDestroy() {
    // The check lets teardown pass when there is no link, since Unlink throws on an unlinked
    // object.
    if (EntityLink::LinkedEntity(sceneObject()) != nullptr) {
        EntityLink::Unlink(sceneObject());
    }
}

void GameCameraBehaviour::OnCameraOffset(GameEntity& /*entity*/, float /*cameraX*/, const glm::vec3& offset) {
    for (engine::CameraOffset* extension : cameraOffsets_) {
        extension->offset(offset);
    }
}

void GameCameraBehaviour::OnSelectedCamera(GameEntity& /*entity*/, std::int32_t index) {
    const int count = static_cast<int>(virtualCameras_.size());
    for (int i = 0; i < count; ++i) {
        // With 3 cameras and index 1 the priorities are 3, 8 and 1: the chosen camera leads and
        // the others rank by list order. An index outside the list gives no camera the bonus, so
        // camera 0 leads with 3.
        virtualCameras_[static_cast<std::size_t>(i)]->priority(i == index ? count + kSelectedBonus
                                                                          : count - i);
    }
}

void GameCameraBehaviour::OnCameraFov(GameEntity& /*entity*/, float value, bool direct) {
    RequestLens(LensValue::FieldOfView, value, direct);
}

void GameCameraBehaviour::OnCameraOrthoSize(GameEntity& /*entity*/, float value, bool direct) {
    RequestLens(LensValue::OrthographicSize, value, direct);
}

void GameCameraBehaviour::RequestLens(LensValue which, float value, bool direct) {
    PC_ASSERT(!virtualCameras_.empty(),
              "GameCameraBehaviour got a lens request without a virtual camera: the rig needs camera 0.");
    engine::TweenManager& tweens = tweens_;
    // Either kind of request ends a lens tween of either kind that still plays.
    if (tweens.IsPlaying(tween_)) {
        // A tween left running would go on writing its own steps over the value requested now.
        tweens.Kill(tween_);
    }
    engine::VirtualCamera& camera = *virtualCameras_.front();
    const bool fov = which == LensValue::FieldOfView;
    if (direct) {
        if (fov) {
            camera.fieldOfView(value);
        } else {
            camera.orthographicSize(value);
        }
        return;
    }
    // The setter still runs after this method has returned, so the lambdas copy fov, a local, and
    // refer to the camera object itself.
    tween_ =
        tweens
            .Float(
                &camera, [&camera, fov] { return fov ? camera.fieldOfView() : camera.orthographicSize(); },
                [&camera, fov](float step) {
                    fov ? camera.fieldOfView(step) : camera.orthographicSize(step);
                },
                value, kLensTweenSeconds)
            .handle();
}
