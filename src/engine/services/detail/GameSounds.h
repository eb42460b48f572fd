#pragma once

#include <vector>

#include "engine/services/SoundClip.h"

namespace engine {

// The game's sounds, made in code under the asset names that play them.
class GameSounds {
  public:
    [[nodiscard]] static std::vector<SoundClip> Make();
};

}  // namespace engine
