/*
 * Files each system under its phases by probing it with dynamic_cast on adding, then runs a phase
 * by walking that phase's list of raw pointers.
 */
#include "ecs/framework/Feature.h"

namespace ecs {

Feature& Feature::Add(std::unique_ptr<ISystem> system) {
    if (auto* initialize = dynamic_cast<IInitializeSystem*>(system.get())) {
        initializeSystems_.push_back(initialize);
    }
    if (auto* execute = dynamic_cast<IExecuteSystem*>(system.get())) {
        executeSystems_.push_back(execute);
    }
    if (auto* cleanup = dynamic_cast<ICleanupSystem*>(system.get())) {
        cleanupSystems_.push_back(cleanup);
    }
    // Ownership moves last because the casts above need system.get(); the filed pointers stay
    // valid since the object itself stays put.
    systems_.push_back(std::move(system));
    return *this;
}

void Feature::Initialize() {
    for (IInitializeSystem* system : initializeSystems_) {
        system->Initialize();
    }
}

void Feature::Execute() {
    for (IExecuteSystem* system : executeSystems_) {
        system->Execute();
    }
}

void Feature::Cleanup() {
    for (ICleanupSystem* system : cleanupSystems_) {
        system->Cleanup();
    }
}

}  // namespace ecs
