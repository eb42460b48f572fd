/*
 * Publishes debug settings and actions to a console and turns each use into a write on shared game
 * state. Register hands over callbacks that capture this object; the property setters update the
 * Registry values, the Data context or both, then tell the handlers through Raise. The actions
 * skip Raise: they set a level stage for other systems to react to, or empty the key-value store.
 */
#include "core/SROptions.h"

#include "ecs/catalogue/Stage.h"
#include "engine/debug/DebugOptions.h"
#include "engine/services/IKeyValueStore.h"
#include "generated/Contexts.h"
#include "persistence/Registry.h"

SROptions::SROptions(Contexts& contexts, engine::IKeyValueStore& store) : contexts_(contexts), store_(store) {}

void SROptions::Register(engine::DebugOptions& options) {
    using Property = engine::DebugOptions::IntProperty;
    using Action = engine::DebugOptions::Action;
    // The lambdas here and below keep a bare this, so the object must stay alive for as long as
    // the console can call them.
    options.Add(Property{"LevelNo", "Level", "Set Level", MinLevel, MaxLevel, [this] { return LevelNo(); },
                         [this](int value) { LevelNo(value); }});
    options.Add(Property{"GameMode", "GameMode", "", 0, 2, [this] { return GameMode(); },
                         [this](int value) { GameMode(value); }});
    options.Add(Property{"Coins", "Coins", "Economy", std::nullopt, std::nullopt, [this] { return Coins(); },
                         [this](int value) { Coins(value); }});
    options.Add(Action{"ProgressGame", "ProgressGame", "Level", [this] { ProgressGame(); }});
    options.Add(Action{"Restart", "Restart", "Settings", [this] { Restart(); }});
    options.Add(
        Action{"OpenCompletePanel", "OpenCompletePanel", "Settings", [this] { OpenCompletePanel(); }});
    options.Add(Action{"OpenFailPanel", "OpenFailPanel", "Settings", [this] { OpenFailPanel(); }});
    options.Add(Action{"ResetData", "Reset Data", "Settings", [this] { ResetData(); }});
}

int SROptions::LevelNo() const {
    return Registry::LevelNo() + 1;
}

void SROptions::LevelNo(int value) {
    Registry::LevelNo(value);
    contexts_.data().ReplaceLevelNumber(value);
    // Comes after both writes of the number, so whatever reacts to Restart already finds the new
    // value.
    contexts_.level().ReplaceLevelStage(Stage::Restart);
    Raise("LevelNo");
}

int SROptions::GameMode() {
    DataContext& data = contexts_.data();
    // The component may not exist yet, so its presence is checked before the read and 0 stands in
    // for it.
    return data.hasGameMode() ? data.gameMode().Value : 0;
}

void SROptions::GameMode(int value) {
    contexts_.data().ReplaceGameMode(value);
    Raise("GameMode");
}

int SROptions::Coins() const {
    return Registry::CoinCount();
}

void SROptions::Coins(int value) {
    Registry::CoinCount(value);
    contexts_.data().ReplaceCurrency(value);
    Raise("Coins");
}

void SROptions::ProgressGame() {
    contexts_.level().ReplaceLevelStage(Stage::FinishComplete);
}

void SROptions::Restart() {
    contexts_.level().ReplaceLevelStage(Stage::Restart);
}

void SROptions::OpenCompletePanel() {
    contexts_.level().ReplaceLevelStage(Stage::FinishComplete);
}

void SROptions::OpenFailPanel() {
    contexts_.level().ReplaceLevelStage(Stage::FinishFail);
}

void SROptions::ResetData() {
    store_.DeleteAll();
}

void SROptions::Raise(std::string_view property) {
    // Handlers run synchronously in the order they were added; none may add another from inside
    // its call, as growing handlers_ would invalidate the loop's iterators.
    for (const PropertyChanged& handler : handlers_) {
        handler(property);
    }
}
