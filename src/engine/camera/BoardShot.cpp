#include "engine/camera/BoardShot.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Transform.h"

namespace engine {

void BoardShot::Apply(VirtualCamera& camera) {
    // Pitch 90 looks down -y with the far end of the board (+z) at the top of the screen.
    camera.transform().position({0.0F, kHeight, kCentreZ});
    camera.transform().eulerAngles({90.0F, 0.0F, 0.0F});
    Lens lens;
    lens.orthographic = true;
    lens.orthographicSize = kOrthographicSize;
    lens.nearClipPlane = 1.0F;
    lens.farClipPlane = 2.0F * kHeight;
    camera.lens(lens);
}

}  // namespace engine
