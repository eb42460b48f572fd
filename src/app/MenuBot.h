#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "persistence/Registry.h"

class Contexts;

namespace engine {
class Engine;
class HeadlessBackend;
}  // namespace engine

// The bot's hands in the main menu, one move at a time, by a fixed spending
// policy (the README states it): do the tutorial step the hand shows; merge two
// pops of one level; raise the lowest upgrade the coins allow; buy a pop while a
// pad is empty; buy a locked pad once every open pad is full; buy the next level
// only when stuck on a level; then play. It uses what a player uses: the
// canvas's controls and pointer drags and taps on the pads.
class MenuBot {
  public:
    // What the last move was, for the balance table.
    enum class Move { None, Tutorial, Merge, Upgrade, AddBall, Slot, NextLevel, Play };

    // All three must outlive the bot.
    MenuBot(engine::HeadlessBackend& backend, engine::Engine& engine, Contexts& contexts);

    // Starts the next move of the visit (`stuck`: the level has cost many attempts);
    // answers what it chose. A drag or a tap goes on over the next frames while
    // busy(); a control is clicked at once.
    Move Next(bool stuck);
    // Queues the next frame's pointer input of a drag or tap under way.
    void ContinueGesture();
    [[nodiscard]] bool busy() const { return gesture_.has_value(); }
    // The four upgrades' levels, in the order of their buttons: multiplier, ball
    // count, pop size, pop time.
    [[nodiscard]] static std::array<std::int32_t, 4> UpgradeLevels();
    // Forgets a gesture cut short (the menu closed under it).
    void Reset() { gesture_.reset(); }

  private:
    using PadLevels = std::array<std::int32_t, Registry::MergeSlotCount>;

    // A press on `from`, holds on the way, the release on `to` (a tap when they meet).
    struct Gesture {
        glm::vec3 from{0.0F};
        glm::vec3 to{0.0F};
        int frame = 0;
        int frames = 0;
    };

    [[nodiscard]] bool Click(const std::string& path);
    [[nodiscard]] bool TutorialMove(std::int32_t step);
    [[nodiscard]] bool MergeMove();
    [[nodiscard]] bool UpgradeMove();
    // Taps the cheapest locked pad it can pay (of the tray's three alone with `trayOnly`).
    [[nodiscard]] bool SlotMove(bool trayOnly = false);
    void Drag(int fromSlot, int toSlot);
    void Tap(int slot);
    [[nodiscard]] static PadLevels SlotLevels();

    engine::HeadlessBackend& backend_;
    engine::Engine& engine_;
    Contexts& contexts_;
    std::optional<Gesture> gesture_;
};
