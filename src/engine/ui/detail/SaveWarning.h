#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {

class IKeyValueStore;
class Text;

// A banner across the top of the canvas that is shown while the player's progress
// cannot be saved, so a failing disk is never mistaken for a saved game. It hides
// itself again once a save goes through.
class SaveWarning : public Behaviour {
  public:
    static constexpr const char* kObjectName = "Save Warning";

    // Makes the banner, hidden, as the last child of the canvas object.
    static SaveWarning& Create(SceneObject& canvas, const IKeyValueStore& store);

    explicit SaveWarning(const IKeyValueStore& store) : store_(store) {}

    // Shows or hides the banner after the store's latest attempt to save.
    void Refresh();

  private:
    const IKeyValueStore& store_;
    Text* text_ = nullptr;
    std::string shown_;
};

}  // namespace engine
