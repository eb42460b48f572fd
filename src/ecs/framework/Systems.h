#pragma once

namespace ecs {

// A system takes part in one or more phases by deriving from their interfaces.
class ISystem {
  public:
    virtual ~ISystem() = default;
};

class IInitializeSystem : public virtual ISystem {
  public:
    virtual void Initialize() = 0;
};

class IExecuteSystem : public virtual ISystem {
  public:
    virtual void Execute() = 0;
};

class ICleanupSystem : public virtual ISystem {
  public:
    virtual void Cleanup() = 0;
};

}  // namespace ecs
