#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "ecs/framework/Systems.h"

namespace ecs {

// A pipeline of systems that is itself a system. Each added system is filed
// under every phase it takes part in; a phase runs its members in the order
// in which they were added.
class Feature : public IInitializeSystem, public IExecuteSystem, public ICleanupSystem {
  public:
    Feature() = default;
    // The name is for readers of the code; it is not stored.
    explicit Feature(std::string_view /*name*/) {}

    // Runs the system in each phase it implements, after those added before it; answers this feature.
    Feature& Add(std::unique_ptr<ISystem> system);

    template <class TSystem, class... TArgs>
    // Makes a system of TSystem from the arguments, adds it and answers it.
    TSystem& Add(TArgs&&... args) {
        auto system = std::make_unique<TSystem>(std::forward<TArgs>(args)...);
        TSystem& added = *system;
        Add(std::move(system));
        return added;
    }

    // Each phase runs its systems in the order they were added.
    void Initialize() override;
    void Execute() override;
    void Cleanup() override;

    // Every added system, in order.
    [[nodiscard]] const std::vector<std::unique_ptr<ISystem>>& systems() const { return systems_; }

  private:
    std::vector<std::unique_ptr<ISystem>> systems_;
    std::vector<IInitializeSystem*> initializeSystems_;
    std::vector<IExecuteSystem*> executeSystems_;
    std::vector<ICleanupSystem*> cleanupSystems_;
};

}  // namespace ecs
