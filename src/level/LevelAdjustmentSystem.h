#pragma once

#include <cstdint>
#include <vector>

#include "ecs/framework/Group.h"
#include "ecs/framework/ReactiveSystem.h"
#include "level/pieces/PieceShape.h"

class Contexts;
class GameEntity;
class LevelEntity;

namespace engine {
class Random;
}  // namespace engine

// Owns the contents of the board. Entering GameStage builds it once from the
// current layout and the stored progress (balls, the tray of pops to carry, fans,
// obstacles, bands, walls and circles, each an entity with an asset name); entering
// MainMenu or Restart clears it, and Restart then turns into GameStage so the board
// is built again on the next frame. Other stages leave the board as it is. The pops
// a clear removes did not burst: the level-end check it is given never sees them, so
// a restart during play rebuilds the level instead of ending it. Balls start clear of
// every obstacle and wall.
class LevelAdjustmentSystem final : public ecs::ReactiveSystem<LevelEntity> {
  public:
    // Where the tray of pops to carry sits and how its pops look.
    static constexpr float TrayZ = -3.5F;
    static constexpr float TrayY = 0.2F;
    static constexpr float TraySpacing = 0.7F;
    static constexpr float TrayPopScale = 0.5F;
    // Balls start this far inside the side limits, between these board lengths.
    static constexpr float HalfWidthPerAspect = 4.5F;
    static constexpr float BallSideMargin = 0.3F;
    static constexpr float BallMinZ = -4.1F;
    static constexpr float BallMaxZ = 4.45F;
    // A ball is placed again, within the same ranges, while it would start inside a
    // piece; after this many tries it keeps the place farthest from any piece.
    static constexpr int BallPlacementTries = 32;

    // How many objects of one asset a board shows at most.
    struct ViewRoom {
        const char* asset;
        std::int32_t count;
    };

    LevelAdjustmentSystem(Contexts& contexts, engine::Random& random);

    // The most objects of each asset the boards of the set show at once, balls at the
    // top ball count, with the pops play makes of them: the views to make while
    // loading, so that neither a build nor its play makes any.
    [[nodiscard]] const std::vector<ViewRoom>& mostViews() const { return _mostViews; }

    // The check whose collected pop bursts each board clear drops (it must outlive this system).
    void ForgetBurstsOnClear(ecs::ReactiveSystem<GameEntity>& levelEndCheck) {
        _levelEndCheck = &levelEndCheck;
    }

    // Builds the board now (the build of a stage change; public for scenes and
    // benchmarks that need a board without the stage flow).
    void Initialize();

  protected:
    // Every collected entity is handled.
    [[nodiscard]] bool Filter(LevelEntity& entity) override;
    void Execute(std::vector<LevelEntity*>& entities) override;

  private:
    void Clear();
    void FlagDestroyed(ecs::Group<GameEntity>& group);
    void CollectPieceShapes();
    [[nodiscard]] float ClosestPieceGap(glm::vec3 centre) const;
    void CreateBalls();
    void CreateTrayPops();
    void CreatePieces();
    void CreateCircles();

    Contexts& _contexts;
    ecs::Group<GameEntity>& _obstacleGroup;
    ecs::Group<GameEntity>& _particleGroup;
    ecs::Group<GameEntity>& _soundGroup;
    ecs::Group<GameEntity>& _objectsGroup;
    std::vector<GameEntity*> _entities;
    // The board's pieces in order of their centre across the board, and the most any reaches.
    std::vector<PieceShape> _pieceShapes;
    float _widestReach = 0.0F;
    bool _initialized = false;
    engine::Random& random_;
    ecs::ReactiveSystem<GameEntity>* _levelEndCheck = nullptr;
    // The most Game entities any level of the set can hold at once.
    int _mostEntities = 0;
    std::vector<ViewRoom> _mostViews;
};
