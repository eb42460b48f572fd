/*
 * Runs a program through posix_spawn and follows it by its pid and the read end of a pipe on its
 * standard error. Start makes both and hands over the object; the owner then polls TakeLines and
 * Finished, neither of which blocks. Finished and Kill share status_: once it is set, the pid is
 * not used again.
 */
#include "engine/platform/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

}  // namespace

Status ChildProcess::Start(const std::vector<std::string>& arguments, std::unique_ptr<ChildProcess>& out,
                           Errors errors) {
    if (arguments.empty()) {
        return Status::Error("no program to run");
    }
    // Stays at -1 for a shared standard error, which is how TakeLines and the destructor know
    // there is no pipe.
    std::array<int, 2> pipe_ends{-1, -1};
    if (errors == Errors::Read && ::pipe2(pipe_ends.data(), O_CLOEXEC) != 0) {
        return Status::Error("cannot make a pipe (" + Reason(errno) + ")");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (errors == Errors::Read) {
        // The copy made by dup2 lacks close-on-exec, so it survives into the child while both
        // original ends close there.
        posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDERR_FILENO);
    }
    // The pointers borrow from arguments, which outlives the spawn; the list must end in a null.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While our own write end stayed open, the pipe could never report its end.
    if (errors == Errors::Read) {
        ::close(pipe_ends[1]);
    }
    // posix_spawn returns the error number itself, so errno is not consulted here.
    if (spawned != 0) {
        if (errors == Errors::Read) {
            ::close(pipe_ends[0]);
        }
        return Status::Error("cannot run " + arguments[0] + " (" + Reason(spawned) + ")");
    }
    if (errors == Errors::Read) {
        // Read without waiting: the frame that asks must never stall on the child.
        ::fcntl(pipe_ends[0], F_SETFL, ::fcntl(pipe_ends[0], F_GETFL) | O_NONBLOCK);
    }
    out.reset(new ChildProcess(pid, pipe_ends[0]));
    return Status::Ok();
}

std::filesystem::path ChildProcess::SelfExecutable() {
    std::error_code unknown;
    return std::filesystem::read_symlink("/proc/self/exe", unknown);
}

ChildProcess::~ChildProcess() {
    if (!released_) {
        Kill();
    }
    if (errorPipe_ >= 0) {
        ::close(errorPipe_);
    }
}

std::vector<std::string> ChildProcess::TakeLines() {
    std::array<char, 4096> buffer{};
    while (errorPipe_ >= 0) {
        const ssize_t read = ::read(errorPipe_, buffer.data(), buffer.size());
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read <= 0) {
            break;
        }
        partial_.append(buffer.data(), static_cast<std::size_t>(read));
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    // With "ab\ncd" buffered, "ab" is returned and "cd" waits in partial_ for the next call.
    for (std::size_t end = partial_.find('\n'); end != std::string::npos; end = partial_.find('\n', start)) {
        lines.push_back(partial_.substr(start, end - start));
        start = end + 1;
    }
    partial_.erase(0, start);
    return lines;
}

std::optional<int> ChildProcess::Finished() {
    // A child can be reaped only once, so the first answer is kept.
    if (status_) {
        return status_;
    }
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return status_;
}

void ChildProcess::Kill() {
    // Reaps a child that has already ended, so no signal goes to a pid the system may have reused.
    if (Finished()) {
        return;
    }
    ::kill(pid_, SIGKILL);
    // This wait does block, but only until SIGKILL takes effect; it leaves no zombie behind.
    int status = 0;
    ::waitpid(pid_, &status, 0);
    status_ = 128 + SIGKILL;
}

}  // namespace engine
