#pragma once

#include "engine/services/IUrlOpener.h"

namespace engine {

// The system browser through SDL_OpenURL, which starts the desktop's opener
// directly, with no shell between.
class SdlUrlOpener final : public IUrlOpener {
  public:
    Status OpenUrl(const std::string& url) override;
};

}  // namespace engine
