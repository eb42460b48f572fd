#pragma once

class Contexts;

namespace engine {
class PhysicsWorld;
class TemplateRegistry;
class TweenManager;
}  // namespace engine

// Registers the templates of the moving pieces: "Ball" (a sphere with a trail,
// shown by BallBehaviour), "Pop" (a flat disc with its number, shown by
// PopBehaviour) and "PopToCarry" (the same disc with a collider on the pop-carry
// layer for the pointer, shown by PopToCarryBehaviour). Unit sizes: the views
// scale the objects to their entities. The objects use physics, tweens and
// contexts, which outlive every object made from them.
void RegisterSimulationTemplates(engine::TemplateRegistry& templates, engine::PhysicsWorld& physics,
                                 engine::TweenManager& tweens, Contexts& contexts);
