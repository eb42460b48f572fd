#include "presentation/PoolMember.h"

#include "presentation/PoolController.h"

void PoolMember::OnDestroy() {
    PoolController::Forget(key_, sceneObject());
}
