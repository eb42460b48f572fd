#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/Status.h"

// Spreads numbered jobs over child processes, each a copy of this one that
// takes every n-th job, and hands each job's answer back to this process as it
// finishes. The children share nothing but the pipe their answers come through,
// so each job must stand alone (its own world, its own store).
class WorkerProcesses {
  public:
    // Answers one job's result: one line, without its newline, of under 3 KiB.
    using Job = std::function<std::string(std::size_t index)>;
    using Done = std::function<void(std::size_t index, std::string_view answer)>;

    WorkerProcesses() = delete;

    // Runs jobs 0 to count - 1 in `workers` processes (at least one); calls `done` here
    // for each finished job, in the order they finish. Fails when a child could not be
    // started or stopped before its share was done.
    [[nodiscard]] static engine::Status Run(std::size_t count, int workers, const Job& job, const Done& done);
};
