#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "generated/DataComponents.h"
#include "persistence/IncrementalButtonType.h"

class Contexts;
class UIEntity;

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// A generic button that raises one stored counter by a level for 200 coins a level,
// showing the counter's sprite and name; its UI entity carries the counter's level.
class IncrementalButtonBehaviour final : public engine::Behaviour, public IAnyCurrencyListener {
  public:
    static constexpr std::int32_t kPricePerLevel = 200;

    struct Parts {
        engine::Button* button = nullptr;
        // The image the button shows the type's sprite on.
        engine::Image* image = nullptr;
        engine::Text* priceText = nullptr;
        engine::Text* typeText = nullptr;
    };

    IncrementalButtonBehaviour(Contexts& contexts, IncrementalButtonType type, Parts parts);

    [[nodiscard]] std::int32_t Level() const;
    // Level x 200, saturating.
    [[nodiscard]] std::int32_t Price() const;
    [[nodiscard]] UIEntity* linkedEntity() const { return _linkedEntity; }

    // Makes and links the entity with the stored level, then shows price, name and sprite.
    void OnStart() override;
    void OnDestroy() override;
    // Bound to the button.
    void OnClick();
    void OnAnyCurrency(DataEntity& entity, std::int32_t count) override;

  private:
    void ShowPrice(std::string_view prefix);
    void ApplySprite();

    Contexts& _contexts;
    IncrementalButtonType ButtonType;
    Parts parts_;
    UIEntity* _linkedEntity = nullptr;
    bool _spriteSet = false;
};
