#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "generated/DataComponents.h"

class Contexts;

namespace engine {
class Image;
class Text;
}  // namespace engine

// The play panel's bar of the balls collected against the level's target, filled
// and labelled anew with every ball a pop takes.
class CollectedBarBehaviour final : public engine::Behaviour, public IAnyCollectedBallCountListener {
  public:
    CollectedBarBehaviour(Contexts& contexts, engine::Image& fill, engine::Text& text);

    void OnEnable() override;
    void OnStart() override;
    void OnAnyCollectedBallCount(DataEntity& entity, std::int32_t value) override;

  private:
    void Show();

    Contexts& _contexts;
    engine::Image& fill_;
    engine::Text& text_;
};
