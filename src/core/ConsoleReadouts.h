#pragma once

class Contexts;

namespace engine {
class DebugOptions;
}

// The lines of game state on the debug console: how many entities each
// context holds, and the level stage.
class ConsoleReadouts {
  public:
    ConsoleReadouts() = delete;

    // `contexts` outlives the console's use of the lines.
    static void Register(engine::DebugOptions& options, Contexts& contexts);
};
