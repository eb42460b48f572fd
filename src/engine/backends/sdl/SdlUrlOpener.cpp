/*
 * Passes the URL to SDL and turns a nonzero result into an error carrying SDL's own message.
 */
#include "engine/backends/sdl/SdlUrlOpener.h"

#include <SDL.h>

namespace engine {

Status SdlUrlOpener::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        return Status::Error("cannot open the browser: " + std::string(SDL_GetError()));
    }
    return Status::Ok();
}

}  // namespace engine
