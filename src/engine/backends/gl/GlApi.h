#pragma once

// The GL entry points: through libepoxy on the desktop (GL 3.3 core or GLES 3),
// straight from the browser's WebGL 2 (GLES 3.0) in the web build.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// Whether the current context is desktop GL rather than GLES (or WebGL).
inline bool GlIsDesktop() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

}  // namespace engine
