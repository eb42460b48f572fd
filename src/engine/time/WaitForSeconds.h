#pragma once

#include "engine/time/Routine.h"

namespace engine {

// co_await WaitForSeconds{s} inside a Routine: resumes after s seconds of scaled
// time, counted from the frame after the one it was awaited in (0 = next frame).
struct WaitForSeconds {
    float seconds = 0.0F;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept { handle.promise().remaining = seconds; }
    void await_resume() const noexcept {}
};

}  // namespace engine
