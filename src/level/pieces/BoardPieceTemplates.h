#pragma once

namespace engine {
class TemplateRegistry;
}

// Registers the templates of the board's fixed pieces: "Obstacle" (one child per
// shape with its dentable mesh and its collider on the obstacle layer, shown by
// ObstacleBehaviour), "Wall" (a collider on the wall layer, the whole mesh, a
// count label and fragments, shown by WallBehaviour), "Band" (a collider on the
// band layer with a slow and a fast look, shown by BandBehaviour), "Circle" (a
// ring, shown by CircleBehaviour) and "Fan" (blades, shown by FanBehaviour). The
// colliders join the running engine's physics world when an object is made.
void RegisterBoardPieceTemplates(engine::TemplateRegistry& templates);
