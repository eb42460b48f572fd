#pragma once

#include <string_view>

#include "engine/platform/Status.h"
#include "engine/services/IUrlOpener.h"

namespace engine {

// Opens web pages (the privacy policy) in the system browser. Only plain http
// and https addresses pass: a setting must never launch a program or a file.
class Browser {
  public:
    explicit Browser(IUrlOpener& opener) : opener_(opener) {}

    // Whether `url` is an http or https address with a host and no spaces or
    // control characters.
    [[nodiscard]] static bool IsWebAddress(std::string_view url);

    // Opens `url`, or refuses it without opening anything.
    Status Open(std::string_view url);

  private:
    IUrlOpener& opener_;
};

}  // namespace engine
