#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "generated/DataComponents.h"

class Contexts;

namespace engine {
class Text;
}

// The coin counter: "$" and the coins in the short number format, following every
// change of the currency.
class CoinTextBehaviour final : public engine::Behaviour, public IAnyCurrencyListener {
  public:
    CoinTextBehaviour(Contexts& contexts, engine::Text& text);

    // Shows the stored coins.
    void OnEnable() override;
    // Listens on the currency's entity, giving it the stored coins if it has none yet.
    void OnStart() override;
    void OnAnyCurrency(DataEntity& entity, std::int32_t count) override;

  private:
    void Show(std::int32_t coins);

    Contexts& _contexts;
    engine::Text& text_;
};
