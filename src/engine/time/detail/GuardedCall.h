#pragma once

#include <cstdio>
#include <exception>

namespace engine {

// Runs one callback of the frame; an exception stops only that callback and is
// reported on stderr as one line, so the frame and the next ones go on.
// Returns whether the callback ran to its end.
template <typename Callback>
bool GuardedCall(const char* what, Callback&& callback) noexcept {
    try {
        callback();
        return true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s failed: %s\n", what, error.what());
    } catch (...) {
        std::fprintf(stderr, "%s failed: unknown exception\n", what);
    }
    return false;
}

}  // namespace engine
