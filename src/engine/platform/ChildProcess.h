#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Status.h"

namespace engine {

// A program run beside ours from an argument vector (never through a shell), whose
// standard error we read line by line without waiting for it. Its standard input and
// output are the null device. A child still running when this object goes is killed,
// unless released.
class ChildProcess {
  public:
    // What becomes of the child's standard error: read by us, or shared with ours.
    enum class Errors { Read, Shared };

    // Starts `arguments[0]` (a path) with the arguments; fails with the reason.
    [[nodiscard]] static Status Start(const std::vector<std::string>& arguments,
                                      std::unique_ptr<ChildProcess>& out, Errors errors = Errors::Read);
    // Our own executable, to run another mode of it; empty when the system will not say.
    [[nodiscard]] static std::filesystem::path SelfExecutable();

    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Whole lines written to standard error since the last call, without waiting (none
    // when it is shared).
    [[nodiscard]] std::vector<std::string> TakeLines();
    // The exit status once the child has ended (128 + the signal when killed by
    // one), without waiting; nothing while it runs.
    [[nodiscard]] std::optional<int> Finished();
    // Stops the child at once.
    void Kill();
    // Leaves the child to run on when this object goes: a program started for the
    // player, such as a tool, outlives our interest in it.
    void Release() { released_ = true; }

  private:
    ChildProcess(pid_t pid, int errorPipe) : pid_(pid), errorPipe_(errorPipe) {}

    pid_t pid_;
    int errorPipe_;        // -1 when the child shares our standard error
    std::string partial_;  // a line still being written
    std::optional<int> status_;
    bool released_ = false;
};

}  // namespace engine
