#include "engine/time/RoutineRunner.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "engine/time/detail/GuardedCall.h"

namespace engine {
namespace {

// Waits are counted down in doubles; this absorbs the rounding of summed frame times
// so that thirty 1/60 s frames complete a 0.5 s wait.
constexpr double kWaitTolerance = 1e-6;

}  // namespace

RoutineRunner::RoutineRunner(const Time& time) : time_(time) {}

bool RoutineRunner::Step(Entry& entry) {
    entry.routine.Resume();
    entry.waitFrame = time_.frameCount();
    if (auto error = std::exchange(entry.routine.promise().error, nullptr)) {
        GuardedCall("Routine", [&] { std::rethrow_exception(error); });
        return false;
    }
    return !entry.routine.done();
}

RoutineRunner::Id RoutineRunner::Start(Routine routine, const void* owner) {
    if (!routine.valid() || routine.done()) {
        return 0;
    }
    Entry entry{std::move(routine), owner, nextId_++, 0, false};
    if (!Step(entry)) {
        return 0;
    }
    entries_.push_back(std::move(entry));
    return entries_.back().id;
}

void RoutineRunner::Stop(Id id) {
    for (Entry& entry : entries_) {
        if (entry.id == id) {
            entry.stopped = true;
        }
    }
}

void RoutineRunner::StopOwnedBy(const void* owner) {
    for (Entry& entry : entries_) {
        if (entry.owner == owner) {
            entry.stopped = true;
        }
    }
}

bool RoutineRunner::IsRunning(Id id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const Entry& entry) { return entry.id == id && !entry.stopped; });
}

std::size_t RoutineRunner::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return !entry.stopped; }));
}

void RoutineRunner::Update() {
    const int frame = time_.frameCount();
    const double dt = time_.deltaTime();
    // Routines started during this step wait for the next frame, as their wait began now.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = entries_[i];
        if (entry.stopped || entry.waitFrame >= frame) {
            continue;
        }
        Routine::promise_type& promise = entry.routine.promise();
        promise.remaining -= dt;
        if (promise.remaining > kWaitTolerance) {
            continue;
        }
        // Step may start routines and grow entries_, so re-fetch by index afterwards.
        Entry stepped = std::move(entry);
        const bool alive = Step(stepped);
        // Stop() called from inside the routine marked the slot it was moved out of.
        const bool stopped_inside = entries_[i].stopped;
        entries_[i] = std::move(stepped);
        entries_[i].stopped = !alive || stopped_inside;
    }
    std::erase_if(entries_, [](const Entry& entry) { return entry.stopped; });
}

}  // namespace engine
