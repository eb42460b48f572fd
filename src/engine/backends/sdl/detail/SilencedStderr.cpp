/*
 * Points standard error at /dev/null for the object's lifetime and then restores it; without POSIX
 * files it does nothing.
 */
#include "engine/backends/sdl/detail/SilencedStderr.h"

#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define PC_HAS_POSIX_FILES 1
#endif

namespace engine {

SilencedStderr::SilencedStderr(bool silence) {
#ifdef PC_HAS_POSIX_FILES
    if (!silence) {
        return;
    }
    std::fflush(stderr);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) {
        return;
    }
    // saved_ ends up -1 when the switch fails, which tells the destructor there is nothing to
    // restore.
    saved_ = dup(STDERR_FILENO);
    if (saved_ >= 0 && dup2(nowhere, STDERR_FILENO) < 0) {
        close(saved_);
        saved_ = -1;
    }
    close(nowhere);
#else
    (void)silence;
#endif
}

SilencedStderr::~SilencedStderr() {
#ifdef PC_HAS_POSIX_FILES
    if (saved_ < 0) {
        return;
    }
    // Text buffered while silenced must leave before the switch back, or it would show.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
#endif
}

}  // namespace engine
