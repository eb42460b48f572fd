#pragma once

#include "presentation/View.h"
#include "support/TestWorld.h"

// The view systems over two templates of the tests' own in place of the game's: "Ball",
// a plain view on a plain object, and "Bare", a template that forgets its view.
class PlainViews : public TestWorld {
  public:
    PlainViews() : TestWorld(Options().Run(Systems::Views)) {
        templates().Register("Ball", [](engine::SceneObject& root) { root.AddBehaviour<View>(); });
        templates().Register("Bare", [](engine::SceneObject&) {});
    }
};
