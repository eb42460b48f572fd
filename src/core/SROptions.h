#pragma once

#include <functional>
#include <string_view>
#include <vector>

class Contexts;

namespace engine {
class DebugOptions;
class IKeyValueStore;
}  // namespace engine

// The game's page of the debug console in development builds: jump to a
// level, set the game mode or the coins, force the end of a level, wipe the
// stored progress. Each option writes the same components and stored values
// as the game's own flows, so the running pipelines carry out the rest on the
// next frame; none touches a scene object itself.
class SROptions {
  public:
    using PropertyChanged = std::function<void(std::string_view property)>;

    static constexpr int MinLevel = 1;
    static constexpr int MaxLevel = 75;

    // Both outlive the options.
    SROptions(Contexts& contexts, engine::IKeyValueStore& store);
    SROptions(const SROptions&) = delete;
    SROptions& operator=(const SROptions&) = delete;

    // Adds every option to the console's page, with its display name, range
    // and category.
    void Register(engine::DebugOptions& options);
    // Called with a property's name after each write of it.
    void OnPropertyChanged(PropertyChanged handler) { handlers_.push_back(std::move(handler)); }

    // The stored level number plus one.
    [[nodiscard]] int LevelNo() const;
    // Stores `value` as the level number, puts it into the Data context and
    // restarts, so the level of that zero-based number is built.
    void LevelNo(int value);
    [[nodiscard]] int GameMode();
    void GameMode(int value);
    [[nodiscard]] int Coins() const;
    // Stores the coins and replaces Currency, so coin displays follow at once.
    void Coins(int value);

    // FinishComplete without the level reset of a real completion.
    void ProgressGame();
    void Restart();
    void OpenCompletePanel();
    void OpenFailPanel();
    // Deletes every stored value; what runs keeps its values until the next start.
    void ResetData();

  private:
    void Raise(std::string_view property);

    Contexts& contexts_;
    engine::IKeyValueStore& store_;
    std::vector<PropertyChanged> handlers_;
};
