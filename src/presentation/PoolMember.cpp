/*
 * Hands its own object, under the key stored at construction, to the controller.
 */
#include "presentation/PoolMember.h"

#include "presentation/PoolController.h"

void PoolMember::ReturnToPool() {
    pools_.Return(key_, sceneObject());
}

void PoolMember::OnDestroy() {
    pools_.Forget(key_, sceneObject());
}
