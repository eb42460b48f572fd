#pragma once

#include <exception>
#include <utility>

#include "engine/time/Coroutine.h"

namespace engine {

// A sequence that runs across frames, written as a C++20 coroutine that
// co_awaits WaitForSeconds. Started and resumed by a RoutineRunner; the
// coroutine frame is allocated once, when the routine is created.
class Routine {
  public:
    struct promise_type {
        // Seconds of scaled time still to wait before the next resume.
        double remaining = 0.0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coroutine::suspend_always initial_suspend() noexcept { return {}; }
        coroutine::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = coroutine::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    promise_type& promise() const { return handle_.promise(); }
    // Runs the body up to its next wait or its end.
    void Resume() const { Handle(handle_).resume(); }

  private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }

    Handle handle_;
};

}  // namespace engine
