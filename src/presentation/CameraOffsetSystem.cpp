/*
 * Zeroes the camera offset on each Execute while a player exists.
 */
#include "presentation/CameraOffsetSystem.h"

void CameraOffsetSystem::Execute() {
    GameContext& game = contexts_.game();
    if (game.isPlayer() && game.hasCameraOffset()) {
        game.cameraOffsetEntity()->ReplaceCameraOffset(0.0F, glm::vec3(0.0F));
    }
}
