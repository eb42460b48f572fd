/*
 * Shows and sells one upgrade, whose type picks a row in a table of Registry accessors and
 * IGameConfig getters, so the same code serves all four. The level lives in Registry and the coins
 * in the Data context; the button keeps neither and reads both afresh on each redraw. UpdateButton
 * redraws on enable, on a change of the coins and after a purchase. Purchase checks the top level,
 * the tutorial step and the coins in that order, then pays, raises the level and pulses. OnCreate
 * must come before the first redraw, since it finds the button that UpdateButton sets.
 */
#include "ui/UpgradeButton.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "config/GameFormulas.h"
#include "config/IGameConfig.h"
#include "ecs/ContextExtension.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "generated/Contexts.h"
#include "level/Extentions.h"
#include "persistence/Registry.h"
#include "ui/SlotPop.h"
#include "ui/TutorialStep.h"
#include "presentation/SoundNames.h"

namespace {

constexpr float PulseScale = 1.2F;
constexpr float PulseSeconds = 0.3F;

// The value and the step the next level adds, each in its shortest form: up to
// seven significant digits, so single-precision sums such as 1.2 + 0.1 read 1.3.
// Written into a buffer: the listener runs on every change of the coins, in play too.
void FormatValueAndStep(std::array<char, 64>& text, float value, float step) {
    // Fits the buffer at its longest: 13 characters for each number, as in -1.234567e-38, and 26
    // of markup make 52, plus the terminator.
    std::snprintf(text.data(), text.size(), "%.7g+<color=#92ee62ff>%.7g</color>", static_cast<double>(value),
                  static_cast<double>(step));
}

// Sets the text only when it differs, so an unchanged label costs no string.
void ShowIfChanged(engine::Text& label, std::string_view shown) {
    if (label.text() != shown) {
        label.text(shown);
    }
}

}  // namespace

std::vector<std::int32_t> UpgradeButton::DefaultPrices() {
    return {100, 107, 176, 780, 6095, 52872, 464503, 4086854, 35963551, 316478480};
}

UpgradeButton::UpgradeButton(Contexts& contexts, engine::TweenManager& tweens, int type, Parts parts,
                             std::vector<std::int32_t> prices)
    : _contexts(contexts), tweens_(tweens), type_(type), parts_(parts), Prices(std::move(prices)) {}

std::int32_t UpgradeButton::Level() const {
    return Kind().level();
}

std::int32_t UpgradeButton::Price() const {
    // A stored level below 0 can only come from an edited store: it pays the first price.
    const std::size_t level = static_cast<std::size_t>(std::max(Level(), 0));
    // With the default prices level 0 pays 100 and level 9 pays 316478480, as does level 10 or
    // more.
    return level < Prices.size() ? Prices[level] : Prices.back();
}

std::int32_t UpgradeButton::MaxLevel() const {
    return (Config().*Kind().maxLevel)();
}

float UpgradeButton::Increment() const {
    return (Config().*Kind().step)();
}

bool UpgradeButton::AtMaxLevel() const {
    return GameFormulas::AtMaxLevel(Level(), MaxLevel());
}

void UpgradeButton::UpdateButton() {
    const bool at_max = AtMaxLevel();
    // Short texts (prices, "Lv 10/10") stay within the string's own buffer.
    parts_.PriceText->text(at_max ? std::string("MAX") : Extentions::NumberToString(Price()));
    std::array<char, 32> level{};
    // Stored levels count from 0 but are shown from 1, so a stored 9 with a maximum of 10 reads
    // "Lv 10/10". Widening before the addition keeps the largest stored level from overflowing.
    std::snprintf(level.data(), level.size(), "Lv %lld/%d", static_cast<long long>(Level()) + 1,
                  static_cast<int>(MaxLevel()));
    ShowIfChanged(*parts_.LevelText, level.data());
    const float value = GameFormulas::UpgradeValue((Config().*Kind().base)(), Increment(), Level());
    std::array<char, 64> value_text{};
    FormatValueAndStep(value_text, value, Increment());
    ShowIfChanged(*parts_.ValueText, value_text.data());
    parts_.buttons[0]->SetActive(!at_max);
    parts_.buttons[1]->SetActive(at_max);
    // In the upgrade step the multiplier's press ends the step, paid or not.
    GameContext& game = _contexts.game();
    // With 50 coins and a price of 100 the button is normally blocked, yet in the upgrade step the
    // multiplier stays pressable, so a player short of coins can still leave the step.
    buyButton_->interactable(
        (TutorialStep::Current(game) == TutorialStep::Upgrade && type_ == kMultiplier) ||
        (_contexts.data().currency().Count >= Price() && TutorialStep::AllowsUpgrade(game, type_)));
}

void UpgradeButton::Purchase() {
    if (AtMaxLevel()) {
        return;
    }
    if (!TutorialStep::AllowsUpgrade(_contexts.game(), type_)) {
        return;
    }
    // Runs before the coins are counted, so the step ends and is stored as done even when the
    // purchase then fails. AllowsUpgrade has already turned away the other upgrade types during
    // this step.
    if (TutorialStep::Current(_contexts.game()) == TutorialStep::Upgrade) {
        _contexts.game().ReplaceFinger(TutorialStep::None);
        Registry::UpgradeTutorial(true);
    }
    DataContext& data = _contexts.data();
    const std::int32_t price = Price();
    if (data.currency().Count < price) {
        // The step may have ended: the controls it blocked are shown as they now are.
        data.ReplaceCurrency(data.currency().Count);
        return;
    }
    data.ReplaceCurrency(data.currency().Count - price);
    Extentions::CreateSoundEntity(_contexts, glm::vec3(0.0F), PurchaseSound);
    Kind().setLevel(Level() + 1);
    // Pops already on the slots carry a multiplier worked out at the old level. This has to follow
    // setLevel, because SlotPop::Multiplier reads the stored upgrade.
    if (type_ == kMultiplier) {
        RefreshSlotPopMultipliers();
    }
    Pulse();
    // A redraw caused by the payment may have happened while the old level was still stored; this
    // one shows the new level, its price and perhaps the top face.
    UpdateButton();
}

void UpgradeButton::OnCreate() {
    _contexts.data().CreateEntity()->AddAnyCurrencyListener(this);
    buyButton_ = parts_.buttons[0]->GetBehaviour<engine::Button>();
    buyButton_->AddClickHandler([this] { Purchase(); });
}

void UpgradeButton::OnEnable() {
    UpdateButton();
}

void UpgradeButton::OnAnyCurrency(DataEntity& /*entity*/, std::int32_t /*count*/) {
    UpdateButton();
}

const IGameConfig& UpgradeButton::Config() const {
    return *_contexts.config().gameConfig().value;
}

void UpgradeButton::HoldStoredLevelsAtTheirTops(const IGameConfig& config) {
    for (const UpgradeKind& kind : Kinds()) {
        // The top is one below the maximum: with a maximum of 10, a stored 12 is written back as
        // 9. A maximum of 0 gives a top of 0, not -1. Stored levels below 0 are left as they are.
        const std::int32_t top = std::max((config.*kind.maxLevel)() - 1, 0);
        if (kind.level() > top) {
            kind.setLevel(top);
        }
    }
}

const std::array<UpgradeButton::UpgradeKind, 4>& UpgradeButton::Kinds() {
    using Get = std::int32_t (*)();
    using Set = void (*)(std::int32_t);
    // The order must match the type constants, since Kind uses the type as the index. The casts
    // choose between the reading and the writing overload of the same Registry name.
    static const std::array<UpgradeKind, 4> kinds{{
        {static_cast<Get>(&Registry::MultiplierLevel), static_cast<Set>(&Registry::MultiplierLevel),
         &IGameConfig::BaseMultiplier, &IGameConfig::MultiplierPerLevel, &IGameConfig::MultiplierMaxLevel},
        {static_cast<Get>(&Registry::BallCountLevel), static_cast<Set>(&Registry::BallCountLevel),
         &IGameConfig::BaseBallCount, &IGameConfig::BallCountPerLevel, &IGameConfig::BallCountMaxLevel},
        {static_cast<Get>(&Registry::PopSizeLevel), static_cast<Set>(&Registry::PopSizeLevel),
         &IGameConfig::BasePopSize, &IGameConfig::PopSizePerLevel, &IGameConfig::PopSizeMaxLevel},
        {static_cast<Get>(&Registry::PopTimeLevel), static_cast<Set>(&Registry::PopTimeLevel),
         &IGameConfig::BasePopTime, &IGameConfig::PopTimePerLevel, &IGameConfig::PopTimeMaxLevel},
    }};
    return kinds;
}

const UpgradeButton::UpgradeKind& UpgradeButton::Kind() const {
    // Keeps the index inside the four rows: 0 to 2 pass through, while 3, -1 or 7 all give row 3.
    const bool known = type_ >= kMultiplier && type_ < kPopTime;
    return Kinds()[static_cast<std::size_t>(known ? type_ : kPopTime)];
}

void UpgradeButton::RefreshSlotPopMultipliers() {
    GameContext& game = _contexts.game();
    for (int slot = 0; slot < Registry::MergeSlotCount; ++slot) {
        // A slot without a pop gives null and is passed over.
        if (GameEntity* pop = ContextExtension::GetSlotPopWithIndex(game, slot)) {
            pop->ReplacePopMultiplier(SlotPop::Multiplier(Config(), Registry::GetMergeSlotLevel(slot)));
        }
    }
}

void UpgradeButton::Pulse() {
    engine::Transform& own = transform();
    // A second purchase during a pulse would otherwise start from a half-grown button; ending the
    // old tween and resetting the scale brings each pulse back to 1.
    tweens_.Kill(&own);
    own.localScale(glm::vec3(1.0F));
    // Two loops there and back take the scale from 1 to 1.2 and back to 1, 0.3 seconds each way.
    engine::TransformTweens::Scale(tweens_, own, PulseScale, PulseSeconds)
        .SetLoops(2, engine::LoopType::Yoyo);
}
