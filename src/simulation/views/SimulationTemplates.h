#pragma once

namespace engine {
class TemplateRegistry;
}

// Registers the templates of the moving pieces: "Ball" (a sphere with a trail,
// shown by BallBehaviour), "Pop" (a flat disc with its number, shown by
// PopBehaviour) and "PopToCarry" (the same disc with a collider on the pop-carry
// layer for the pointer, shown by PopToCarryBehaviour). Unit sizes: the views
// scale the objects to their entities.
void RegisterSimulationTemplates(engine::TemplateRegistry& templates);
