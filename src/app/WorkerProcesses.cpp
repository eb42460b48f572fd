/*
 * Spreads numbered jobs over forked child processes and collects their answers through one shared
 * pipe. Each child writes a line "index answer" per job, and the parent splits the stream and
 * calls `done` in order of arrival, not of index. A run succeeds only if every child was started,
 * every child exited with 0 and as many answers came as there are jobs.
 */
#include "app/WorkerProcesses.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <vector>

namespace {

// One answer goes through the pipe in one write, which the pipe keeps whole.
constexpr std::size_t kLongestLine = std::size_t{3} * 1024;

// Carries on after a partial write or an interrupting signal; any other failure ends it.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Child `first` takes every stride-th index, so no two children share a job: with 7 jobs and 3
// children, child 1 runs 1 and 4. An answer must not contain a newline, since TakeLines splits
// there.
[[noreturn]] void Work(int fd, std::size_t first, std::size_t count, std::size_t stride,
                       const WorkerProcesses::Job& job) {
    for (std::size_t index = first; index < count; index += stride) {
        std::string line = std::to_string(index);
        line.append(" ").append(job(index)).append("\n");
        if (line.size() > kLongestLine || !WriteAll(fd, line)) {
            _exit(1);
        }
    }
    // Unlike exit, _exit skips the exit handlers and stream flushes inherited from the parent.
    _exit(0);
}

// Hands every whole line in `buffer` to `done` and keeps the unfinished rest.
void TakeLines(std::string& buffer, std::size_t& answered, const WorkerProcesses::Done& done) {
    std::size_t start = 0;
    for (std::size_t end = buffer.find('\n'); end != std::string::npos; end = buffer.find('\n', start)) {
        // A view into the buffer, which is erased below, so `done` must copy whatever it wants to
        // keep.
        const std::string_view line(buffer.data() + start, end - start);
        const std::size_t space = line.find(' ');
        std::size_t index = 0;
        std::from_chars(line.data(), line.data() + std::min(space, line.size()), index);
        done(index, space == std::string_view::npos ? std::string_view() : line.substr(space + 1));
        ++answered;
        start = end + 1;
    }
    buffer.erase(0, start);
}

}  // namespace

engine::Status WorkerProcesses::Run(std::size_t count, int workers, const Job& job, const Done& done) {
    // At least one child and at most one per job: 8 workers for 3 jobs give 3. With no jobs, one
    // child starts and exits at once, and the run succeeds.
    const auto stride =
        static_cast<std::size_t>(std::clamp(workers, 1, static_cast<int>(std::max<std::size_t>(count, 1))));
    int fds[2];
    if (pipe(fds) != 0) {
        return engine::Status::Error("cannot open a pipe to the worker processes");
    }
    // What is buffered would be written again by every child.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::vector<pid_t> children;
    for (std::size_t first = 0; first < stride; ++first) {
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            // Work does not return, so a child never goes on to fork children of its own.
            Work(fds[1], first, count, stride, job);
        }
        // The children already started still finish and are read, but the size check below then
        // reports an error.
        if (child < 0) {
            break;
        }
        children.push_back(child);
    }
    // The parent must close its write end before reading, or read would never report the end of
    // the pipe.
    close(fds[1]);
    std::string buffer;
    std::size_t answered = 0;
    char chunk[4096];
    for (;;) {
        const ssize_t got = read(fds[0], chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        buffer.append(chunk, static_cast<std::size_t>(got));
        TakeLines(buffer, answered, done);
    }
    close(fds[0]);
    bool all_ended_well = children.size() == stride;
    // Every child is waited for, even after one has failed, so that none stays behind as a zombie.
    for (const pid_t child : children) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        all_ended_well = all_ended_well && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (!all_ended_well || answered != count) {
        return engine::Status::Error("a worker process stopped before its runs were done (" +
                                     std::to_string(answered) + " of " + std::to_string(count) +
                                     " answered)");
    }
    return engine::Status::Ok();
}
