#pragma once

#include "engine/services/IUrlOpener.h"

namespace engine {

// Opens an address in a new tab of the browser, with no way back to the game's page.
class WebUrlOpener final : public IUrlOpener {
  public:
    Status OpenUrl(const std::string& url) override;
};

}  // namespace engine
