#pragma once

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

// The game's executable run as a child process under limits: a CPU-time limit (the
// kernel ends it with SIGXCPU), an address-space limit where no sanitizer needs a
// huge one, and a wall-clock limit that the parent enforces with SIGKILL. Standard
// input and output are pipes, so a test can talk to the script driver line by line.
class GameProcess {
  public:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kSanitized = true;
#else
    static constexpr bool kSanitized = false;
#endif
    // Generous for the sanitizers' slowdown; a release build must do with a second.
    static constexpr int kCpuSeconds = kSanitized ? 20 : 1;
    static constexpr long kAddressSpaceBytes = 200L << 20;

    struct Ended {
        bool exited = false;    // otherwise killed by a signal
        int status = -1;        // the exit status, when exited
        int signal = 0;         // the signal, when killed
        bool timedOut = false;  // killed by us for taking too long
        std::string out;        // what was left unread on standard output
        std::string err;        // everything on standard error
    };

    // Run by root, a test of file permissions means nothing: root may write anywhere.
    // `unprivileged` then runs the game as this user and group instead.
    static constexpr uid_t kUnprivileged = 65534;

    explicit GameProcess(const std::vector<std::string>& args, bool unprivileged = false) {
        int in[2];
        int out[2];
        if (pipe(in) != 0 || pipe(out) != 0) {
            std::abort();
        }
        char err_name[] = "/tmp/pc-game-stderr-XXXXXX";
        const int err = mkstemp(err_name);
        errName_ = err_name;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            dup2(err, STDERR_FILENO);
            for (const int fd : {in[0], in[1], out[0], out[1], err}) {
                close(fd);
            }
            if (unprivileged && geteuid() == 0 &&
                (setgroups(0, nullptr) != 0 || setgid(kUnprivileged) != 0 || setuid(kUnprivileged) != 0)) {
                _exit(126);
            }
            const rlimit cpu{kCpuSeconds, kCpuSeconds + 1};
            setrlimit(RLIMIT_CPU, &cpu);
            if (!kSanitized) {
                const rlimit memory{kAddressSpaceBytes, kAddressSpaceBytes};
                setrlimit(RLIMIT_AS, &memory);
            }
            std::vector<char*> argv;
            std::string program = PC_GAME_EXECUTABLE;
            argv.push_back(program.data());
            std::vector<std::string> copies = args;
            for (std::string& arg : copies) {
                argv.push_back(arg.data());
            }
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        close(err);
        toChild_ = in[1];
        fromChild_ = out[0];
        signal(SIGPIPE, SIG_IGN);
    }

    ~GameProcess() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        CloseInput();
        close(fromChild_);
        unlink(errName_.c_str());
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Writes one line to the child's standard input; false once it is gone.
    bool Send(const std::string& line) {
        const std::string text = line + "\n";
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t wrote = write(toChild_, text.data() + done, text.size() - done);
            if (wrote <= 0) {
                return false;
            }
            done += static_cast<std::size_t>(wrote);
        }
        return true;
    }

    void CloseInput() {
        if (toChild_ >= 0) {
            close(toChild_);
            toChild_ = -1;
        }
    }

    // The next line of standard output, or false when the child closed it or
    // nothing came within the wall-clock limit.
    bool ReadLine(std::string& line, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (true) {
            if (const auto end = pending_.find('\n'); end != std::string::npos) {
                line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                return true;
            }
            const auto left = std::max<std::chrono::milliseconds::rep>(
                0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                         std::chrono::steady_clock::now())
                       .count());
            pollfd ready{fromChild_, POLLIN, 0};
            if (poll(&ready, 1, static_cast<int>(left)) <= 0) {
                return false;
            }
            char buffer[4096];
            const ssize_t got = read(fromChild_, buffer, sizeof buffer);
            if (got <= 0) {
                return false;
            }
            pending_.append(buffer, static_cast<std::size_t>(got));
        }
    }

    void Kill() {
        kill(pid_, SIGKILL);
    }

    // Waits for the end, killing the child when it outlasts `limit`.
    Ended Wait(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        CloseInput();
        Ended ended;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (true) {
            // Keep draining, so a chatty child never blocks on a full pipe.
            std::string ignored;
            while (ReadLine(ignored, std::chrono::milliseconds(0))) {
                ended.out += ignored + "\n";
            }
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                break;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                ended.timedOut = true;
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        reaped_ = true;
        std::string rest;
        while (ReadLine(rest, std::chrono::milliseconds(0))) {
            ended.out += rest + "\n";
        }
        ended.out += pending_;
        ended.exited = WIFEXITED(status);
        ended.status = ended.exited ? WEXITSTATUS(status) : -1;
        ended.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        if (FILE* err = std::fopen(errName_.c_str(), "r")) {
            char buffer[4096];
            for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, err)) > 0;) {
                ended.err.append(buffer, got);
            }
            std::fclose(err);
        }
        return ended;
    }

  private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string pending_;
    std::string errName_;
};
