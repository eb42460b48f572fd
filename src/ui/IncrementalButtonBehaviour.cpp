/*
 * Sells levels of one stored counter. OnStart makes the UI entity from the registry's level, and
 * from then on Level and Price read that entity, so they need OnStart to have run. A click takes
 * the coins, then writes the raised level to both the registry and the entity, which must stay
 * equal. Currency changes come back through OnAnyCurrency, which sets the button and the text
 * colours.
 */
#include "ui/IncrementalButtonBehaviour.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "config/GameFormulas.h"
#include "config/IGameConfig.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "generated/Contexts.h"
#include "level/Extentions.h"
#include "persistence/Registry.h"
#include "presentation/EntityLink.h"
#include "presentation/SoundNames.h"

namespace {

// Indexed by IncrementalButtonType, so the order here must follow the order of that enum.
constexpr std::array<std::string_view, 4> TypeNames{"Range", "Damage", "FireRate", "Income"};

}  // namespace

IncrementalButtonBehaviour::IncrementalButtonBehaviour(Contexts& contexts, IncrementalButtonType type,
                                                       Parts parts)
    : _contexts(contexts), ButtonType(type), parts_(parts) {}

std::int32_t IncrementalButtonBehaviour::Level() const {
    return _linkedEntity->incrementalButton().Level;
}

std::int32_t IncrementalButtonBehaviour::Price() const {
    // Level 3 costs 600, and level 0 costs nothing. The product is taken in double, so a high
    // level cannot overflow an integer before Truncate converts it.
    return GameFormulas::Truncate(static_cast<double>(Level()) * kPricePerLevel);
}

void IncrementalButtonBehaviour::OnStart() {
    UIEntity& entity = *_contexts.uI().CreateEntity();
    _linkedEntity = &entity;
    EntityLink::Link(parts_.button->sceneObject(), entity);
    entity.AddIncrementalButton(ButtonType, Registry::GetIncrementalLevel(ButtonType));
    parts_.button->AddClickHandler([this] { OnClick(); });

    _contexts.data().currencyEntity()->AddAnyCurrencyListener(this);
    ShowPrice("$ ");
    parts_.typeText->text(std::string(TypeNames[static_cast<std::size_t>(ButtonType)]));
    // The reaction also puts the type's sprite on once the configuration is there.
    OnAnyCurrency(*_contexts.data().currencyEntity(), Registry::CoinCount());
}

void IncrementalButtonBehaviour::OnDestroy() {
    // Null when OnStart never ran, in which case there is no link to undo.
    if (_linkedEntity != nullptr) {
        EntityLink::Unlink(parts_.button->sceneObject());
    }
}

void IncrementalButtonBehaviour::OnClick() {
    DataContext& data = _contexts.data();
    // Read before the level rises, so the click pays for the level it starts from: at level 2 it
    // takes 400, and the label then shows 600.
    const std::int32_t price = Price();
    if (data.currency().Count < price) {
        return;
    }
    data.ReplaceCurrency(data.currency().Count - price);
    Extentions::CreateSoundEntity(_contexts, glm::vec3(0.0F), PurchaseSound);
    const std::int32_t next = GameFormulas::OneMore(Level());
    Registry::SetIncrementalLevel(ButtonType, next);
    _linkedEntity->ReplaceIncrementalButton(ButtonType, next);
    ShowPrice("$");
}

void IncrementalButtonBehaviour::OnAnyCurrency(DataEntity& /*entity*/, std::int32_t count) {
    ConfigContext& config = _contexts.config();
    // The configuration may not exist at the first call, so the sprite waits for the first
    // currency change that finds it; the flag keeps it from being set again.
    if (!_spriteSet && config.hasGameConfig()) {
        ApplySprite();
    }
    if (!config.hasGameConfig()) {
        return;
    }
    const bool affordable = count >= Price();
    parts_.button->interactable(affordable);
    const IGameConfig& game = *config.gameConfig().value;
    const glm::vec4 colour = affordable ? game.ActiveTextColor() : game.InactiveTextColor();
    parts_.priceText->color(colour);
    parts_.typeText->color(colour);
}

void IncrementalButtonBehaviour::ShowPrice(std::string_view prefix) {
    std::string shown(prefix);
    shown += Extentions::NumberToString(Price());
    parts_.priceText->text(std::move(shown));
}

void IncrementalButtonBehaviour::ApplySprite() {
    const std::vector<std::string>& sprites =
        _contexts.config().gameConfig().value->IncrementalButtonSprites();
    // The list needs an entry for each button type, as the index is not checked here.
    parts_.image->sprite(engine::Sprite(sprites[static_cast<std::size_t>(ButtonType)]));
    _spriteSet = true;
}
