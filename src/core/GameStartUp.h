#pragma once

namespace engine {
class Engine;
}

class GameController;
class GameData;

// Builds the play scene in a running engine and starts the game in it.
class GameStartUp {
  public:
    struct Options {
        bool developmentBuild = false;
        bool showFps = false;
    };

    GameStartUp() = delete;

    // Points the stored progress at the engine's store and random service,
    // registers every object template, starts the GameController (which builds
    // and initialises the pipelines), then builds the fixed board, whose camera
    // rig announces itself through those pipelines. `data` outlives the run.
    static GameController& Start(engine::Engine& engine, const GameData& data, Options options);
};
