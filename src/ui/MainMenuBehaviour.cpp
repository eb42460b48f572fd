#include "ui/MainMenuBehaviour.h"

#include "config/GameFormulas.h"
#include "config/IGameConfig.h"
#include "config/ILevelSetConfig.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "generated/Contexts.h"
#include "level/Extentions.h"
#include "persistence/Registry.h"
#include "ui/SlotsBehaviour.h"
#include "ui/TutorialStep.h"
#include "presentation/SoundNames.h"

namespace {

// What the upgrade step and the slot-purchase step need in hand.
constexpr std::int32_t UpgradeStepCoins = 150;
constexpr std::int32_t SlotPurchaseStepCoins = 3000;

// Searches upwards from slot 0 and passes over locked and filled slots; -1 means there is no room.
int LowestEmptySlot() {
    for (int slot = 0; slot < Registry::MergeSlotCount; ++slot) {
        if (Registry::GetMergeSlotLevel(slot) == Registry::EmptySlot) {
            return slot;
        }
    }
    return -1;
}

// Two pops of one level somewhere on the eight pads.
bool PadsHoldAPair() {
    for (int slot = 0; slot < Registry::MergeSlotCount; ++slot) {
        const std::int32_t level = Registry::GetMergeSlotLevel(slot);
        for (int other = slot + 1; level >= 0 && other < Registry::MergeSlotCount; ++other) {
            if (Registry::GetMergeSlotLevel(other) == level) {
                return true;
            }
        }
    }
    return false;
}

// AddBall stores a new ball as level 0, so 0 counts as held. Only the first kTraySlots slots are
// searched, not all the merge slots.
bool TrayHoldsAPop() {
    for (int slot = 0; slot < SlotsBehaviour::kTraySlots; ++slot) {
        if (Registry::GetMergeSlotLevel(slot) >= 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

MainMenuBehaviour::MainMenuBehaviour(Contexts& contexts, engine::Analytics& analytics, Parts parts,
                                     Pricing pricing)
    : _contexts(contexts), analytics_(analytics), parts_(parts), pricing_(pricing) {}

// For n balls bought the price is base + increase x n + ratio x n(n + 1) / 2, cut to an integer.
// With base 100, increase 10, ratio 2 and n = 3 that is 100 + 30 + 12 = 142.
std::int32_t MainMenuBehaviour::AddBallPrice() const {
    const std::int64_t bought = Registry::AddedBallCount();
    // n(n + 1) as an integer first, as the price table was worked out.
    const auto pairs = static_cast<float>(bought * (bought + 1));
    const float price = pricing_.AddBallIncrease * static_cast<float>(bought) +
                        static_cast<float>(pricing_.AddBallBase) + pricing_.AddBallRatio * (pairs * 0.5F);
    return GameFormulas::Truncate(static_cast<double>(price));
}

void MainMenuBehaviour::AddBall() {
    GameContext& game = _contexts.game();
    if (!TutorialStep::AllowsAddBall(game)) {
        return;
    }
    const bool in_step = TutorialStep::Current(game) == TutorialStep::AddBall;
    const int slot = LowestEmptySlot();
    const std::int32_t price = AddBallPrice();
    const bool bought = slot >= 0 && Coins() >= price;
    if (bought) {
        _contexts.data().ReplaceCurrency(Coins() - price);
        Extentions::CreateSoundEntity(_contexts, glm::vec3(0.0F), PurchaseSound);
        Registry::SetMergeSlotLevel(slot, 0);
        parts_.Slots->AddBall(slot);
        Registry::AddedBallCount(GameFormulas::OneMore(Registry::AddedBallCount()));
    }
    if (in_step) {
        // The press ends the step, bought or not; the merge step follows only where
        // the pads hold a pair to merge, since nothing else could end it.
        game.ReplaceFinger(Registry::AddTutorial() || !PadsHoldAPair() ? TutorialStep::None
                                                                       : TutorialStep::Merge);
        Registry::AddTutorial(true);
    }
    if (!bought) {
        // The step may have moved on: the controls it blocked are shown as they now are.
        _contexts.data().ReplaceCurrency(Coins());
    }
}

void MainMenuBehaviour::PurchaseNextLevel() {
    // A step carried into the next level could no longer be done there (the reset slots
    // need not merge, the coins need not buy the slot) and would block play for good.
    if (!TutorialStep::AllowsPlay(_contexts.game()) || Coins() < NextLevelPrice()) {
        return;
    }
    Extentions::CreateSoundEntity(_contexts, glm::vec3(0.0F), PurchaseSound);
    Extentions::ResetLevelData(_contexts);
    Registry::RemoveOneRandomLevel();
    Registry::LevelNo(GameFormulas::OneMore(Registry::LevelNo()));
    _contexts.data().ReplaceLevelNumber(Registry::LevelNo());
    ConfigContext& config = _contexts.config();
    config.ReplaceLevelConfig(&config.levelSetConfig().value->GetLevelConfig(Registry::LevelNo()));
    _contexts.level().ReplaceLevelStage(Stage::GameStage);
}

void MainMenuBehaviour::UpdateAddBall() {
    const std::int32_t coins = Coins();
    GameContext& game = _contexts.game();
    // In its own step the press is what counts: it ends the step even when nothing can be bought.
    parts_.AddBallButton->interactable(
        TutorialStep::Current(game) == TutorialStep::AddBall ||
        (LowestEmptySlot() >= 0 && coins >= AddBallPrice() && TutorialStep::AllowsAddBall(game)));
    parts_.BallPrice->text(Extentions::NumberToString(AddBallPrice()));
    parts_.PlayButton->interactable(TrayHoldsAPop() && TutorialStep::AllowsPlay(game));
    const std::int32_t next_level_price = NextLevelPrice();
    parts_.NextLevelButton->interactable(coins >= next_level_price && TutorialStep::AllowsPlay(game));
    parts_.NextLevelPriceText->text(Extentions::NumberToString(next_level_price));
}

void MainMenuBehaviour::ChangeAddBallStatus(bool active) {
    parts_.AddBallButton->sceneObject().SetActive(active);
}

void MainMenuBehaviour::OnCreate() {
    _contexts.data().CreateEntity()->AddAnyCurrencyListener(this);
    _contexts.uI().CreateEntity()->AddMainMenu(this);
    parts_.AddBallButton->AddClickHandler([this] { AddBall(); });
    parts_.NextLevelButton->AddClickHandler([this] { PurchaseNextLevel(); });
}

void MainMenuBehaviour::OnEnable() {
    analytics_.MainMenuLoaded();
    // A pop still held when the menu was left never got its release: the button comes back.
    ChangeAddBallStatus(true);
    ChooseTutorialStep();
    UpdateAddBall();
    // The step chosen blocks some controls: the upgrades too show what it allows.
    _contexts.data().ReplaceCurrency(Coins());
}

void MainMenuBehaviour::OnAnyCurrency(DataEntity& /*entity*/, std::int32_t /*count*/) {
    UpdateAddBall();
}

void MainMenuBehaviour::ChooseTutorialStep() {
    DataContext& data = _contexts.data();
    GameContext& game = _contexts.game();
    // A multiplier that a configuration keeps at its first level cannot be bought: the
    // step that asks for it could never end, so it is not offered.
    const bool multiplier_can_rise = !GameFormulas::AtMaxLevel(
        Registry::MultiplierLevel(), _contexts.config().gameConfig().value->MultiplierMaxLevel());
    if (!Registry::AddTutorial()) {
        // The price of the next pop, which is the first pop's for a player who has bought none.
        if (Coins() < AddBallPrice()) {
            data.ReplaceCurrency(AddBallPrice());
        }
        game.ReplaceFinger(TutorialStep::AddBall);
    } else if (Registry::UpgradeTutorial() || Registry::LevelNo() > 0 || Registry::MultiplierLevel() > 0 ||
               !multiplier_can_rise) {
        if (Registry::GetMergeSlotLevel(0) == Registry::LockedSlot && Coins() >= SlotPurchaseStepCoins) {
            game.ReplaceFinger(TutorialStep::SlotPurchase);
        }
    } else {
        if (Coins() < UpgradeStepCoins) {
            data.ReplaceCurrency(UpgradeStepCoins);
        }
        game.ReplaceFinger(TutorialStep::Upgrade);
    }
}

std::int32_t MainMenuBehaviour::Coins() {
    return _contexts.data().currency().Count;
}

std::int32_t MainMenuBehaviour::NextLevelPrice() {
    // The level comes from the data context rather than the registry, so PurchaseNextLevel has to
    // update both.
    return _contexts.config().gameConfig().value->GetNextLevelPrice(_contexts.data().levelNumber().Number);
}
