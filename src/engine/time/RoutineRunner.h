#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/time/Routine.h"

namespace engine {

class Time;

// Runs routines: Start executes a routine up to its first wait at once, Update
// resumes those whose wait has run out, once per frame, in start order.
class RoutineRunner {
  public:
    using Id = std::uint64_t;

    explicit RoutineRunner(const Time& time);

    // Takes the routine over and runs it to its first wait; returns its id (0 if it
    // finished already or is empty). An owner (the behaviour that runs it) lets
    // StopOwnedBy end it when the owner goes away.
    Id Start(Routine routine, const void* owner = nullptr);
    // Ends the routine where it waits; unknown or finished ids are ignored.
    void Stop(Id id);
    // Ends every routine started for this owner.
    void StopOwnedBy(const void* owner);
    bool IsRunning(Id id) const;
    std::size_t runningCount() const;

    // One frame step: counts down this frame's scaled delta time and resumes due routines.
    // An exception from a routine ends that routine and is reported on stderr.
    void Update();

  private:
    struct Entry {
        Routine routine;
        const void* owner = nullptr;
        Id id = 0;
        int waitFrame = 0;
        bool stopped = false;
    };

    // Resumes once; false when the routine is over.
    bool Step(Entry& entry);

    const Time& time_;
    std::vector<Entry> entries_;
    Id nextId_ = 1;
};

}  // namespace engine
