#pragma once

class GameController;
class GameData;
class GameWorld;

// Builds the play scene in a world's engine and starts the game in it.
class GameStartUp {
  public:
    struct Options {
        bool developmentBuild = false;
        bool showFps = false;
    };

    GameStartUp() = delete;

    // Registers every object template with the world's services, starts the
    // GameController (which builds and initialises the pipelines), then builds the
    // fixed board, whose camera rig announces itself through those pipelines,
    // and in development builds the debug console's page.
    // `data` outlives the run.
    static GameController& Start(GameWorld& world, const GameData& data, Options options);

    // Registers the object template of every asset the game shows with the world's services.
    static void RegisterTemplates(GameWorld& world);
};
