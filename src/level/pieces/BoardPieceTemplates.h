#pragma once

class Contexts;

namespace engine {
class PhysicsWorld;
class TemplateRegistry;
class TweenManager;
}  // namespace engine

// Registers the templates of the board's fixed pieces: "Obstacle" (one child per
// shape with its dentable mesh and its collider on the obstacle layer, shown by
// ObstacleBehaviour), "Wall" (a collider on the wall layer, the whole mesh, a
// count label and fragments, shown by WallBehaviour), "Band" (a collider on the
// band layer with a slow and a fast look, shown by BandBehaviour), "Circle" (a
// ring, shown by CircleBehaviour) and "Fan" (blades, shown by FanBehaviour). The
// colliders join physics when an object is made; dents and shrinking fragments
// play on tweens; obstacles read the game configuration of contexts. All three
// outlive every object made from them.
void RegisterBoardPieceTemplates(engine::TemplateRegistry& templates, engine::PhysicsWorld& physics,
                                 engine::TweenManager& tweens, Contexts& contexts);
