/*
 * Keeps one text showing the coin count. Enabling reads the stored count, and once OnStart has
 * registered the listener, currency changes arrive through OnAnyCurrency; both routes end in Show.
 */
#include "ui/CoinTextBehaviour.h"

#include <string>
#include <utility>

#include "engine/ui/Text.h"
#include "generated/Contexts.h"
#include "level/Extentions.h"
#include "persistence/Registry.h"

CoinTextBehaviour::CoinTextBehaviour(Contexts& contexts, engine::Text& text)
    : _contexts(contexts), text_(text) {}

void CoinTextBehaviour::OnEnable() {
    Show(Registry::CoinCount());
}

void CoinTextBehaviour::OnStart() {
    DataContext& data = _contexts.data();
    DataEntity* entity = data.currencyEntity();
    if (entity == nullptr) {
        entity = data.CreateEntity();
    }
    // A currency already on the entity is left alone, so the live count wins over the stored one.
    if (!entity->hasCurrency()) {
        entity->AddCurrency(Registry::CoinCount());
    }
    entity->AddAnyCurrencyListener(this);
}

void CoinTextBehaviour::OnAnyCurrency(DataEntity& /*entity*/, std::int32_t count) {
    Show(count);
}

void CoinTextBehaviour::Show(std::int32_t coins) {
    std::string shown("$");
    shown += Extentions::NumberToString(coins);
    text_.text(std::move(shown));
}
