#pragma once

namespace ecs {

// A system takes part in one or more phases by deriving from their interfaces.
class ISystem {
  public:
    virtual ~ISystem() = default;
};

class IInitializeSystem : public virtual ISystem {
  public:
    // Once, before the first Execute.
    virtual void Initialize() = 0;
};

class IExecuteSystem : public virtual ISystem {
  public:
    // Once per pass of the pipeline that holds the system.
    virtual void Execute() = 0;
};

class ICleanupSystem : public virtual ISystem {
  public:
    // After every Execute of the pass.
    virtual void Cleanup() = 0;
};

}  // namespace ecs
