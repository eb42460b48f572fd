#pragma once

#include <cstdint>
#include <memory>

#include "app/GameRunner.h"
#include "core/GameWorld.h"
#include "editor/Layout.h"
#include "editor/view/EditorView.h"

class GameData;

namespace engine {
class IBackend;
}

// A layout played as the player plays it, in a world of its own: the game's start-up
// on a level set of that one layout, the chosen upgrade levels and tray pops in a store
// that lives in memory, the tutorial done. Escape ends it; nothing of it outlives it.
class PlayTest {
  public:
    // `data` keeps its game configuration; its level set becomes the layout alone.
    // The backend and `data` outlive the play-test.
    PlayTest(engine::IBackend& backend, GameData& data, const Layout& layout,
             const EditorView::PlayTest& settings, std::uint32_t seed);

    // One frame; false once the designer pressed Escape or the platform quit.
    bool StepFrame() { return runner_.StepFrame(); }
    // Whether it ended on Escape (the editor comes back) rather than on quit.
    [[nodiscard]] bool left() const { return runner_.left(); }
    [[nodiscard]] GameWorld& world() { return *world_; }

  private:
    std::unique_ptr<GameWorld> world_;
    GameRunner runner_;
};
