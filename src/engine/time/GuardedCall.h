#pragma once

#include <cstdio>
#include <exception>

namespace engine {

// Runs one callback of the frame; an exception stops only that callback and is
// reported on stderr as one line, so the frame and the next ones go on.
template <typename Callback>
void GuardedCall(const char* what, Callback&& callback) noexcept {
    try {
        callback();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s failed: %s\n", what, error.what());
    } catch (...) {
        std::fprintf(stderr, "%s failed: unknown exception\n", what);
    }
}

}  // namespace engine
