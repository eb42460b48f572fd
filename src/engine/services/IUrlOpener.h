#pragma once

#include <string>

#include "engine/platform/Status.h"

namespace engine {

// Hands a web address to the system browser (a backend). Callers go through
// `Browser`, which has already checked the address.
class IUrlOpener {
  public:
    virtual ~IUrlOpener() = default;

    // Opens `url` without a shell; says why when the system refused.
    virtual Status OpenUrl(const std::string& url) = 0;
};

}  // namespace engine
