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

    Feature& Add(std::unique_ptr<ISystem> system);

    template <class TSystem, class... TArgs>
    TSystem& Add(TArgs&&... args) {
        auto system = std::make_unique<TSystem>(std::forward<TArgs>(args)...);
        TSystem& added = *system;
        Add(std::move(system));
        return added;
    }

    void Initialize() override;
    void Execute() override;
    void Cleanup() override;

    [[nodiscard]] const std::vector<std::unique_ptr<ISystem>>& systems() const { return systems_; }

  private:
    std::vector<std::unique_ptr<ISystem>> systems_;
    std::vector<IInitializeSystem*> initializeSystems_;
    std::vector<IExecuteSystem*> executeSystems_;
    std::vector<ICleanupSystem*> cleanupSystems_;
};

}  // namespace ecs
