/*
 * Reads and replaces whole files through POSIX descriptors, turning each failed call into a
 * one-line Status. Read opens first, then checks the kind and size of what it opened before it
 * fills the text. Replace writes a sibling file, syncs it and renames it into place. Descriptor
 * closes the file on every way out of both.
 */
#include "engine/platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not an ordinary file";
}

// Closes the descriptor however the read ends.
struct Descriptor {
    // Negative when open failed; there is then nothing to close.
    int value;
    ~Descriptor() {
        if (value >= 0) {
            ::close(value);
        }
    }
};

}  // namespace

Status TextFile::Read(const std::filesystem::path& path, std::size_t maxBytes, std::string& text) {
    // Non-blocking, so that opening a FIFO returns at once; the checks follow on
    // what was actually opened.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.value < 0) {
        return Status::Error("cannot open it (" + std::string(std::strerror(errno)) + ")");
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the checks hold for the very file read
    // below even if the path is changed meanwhile.
    if (::fstat(file.value, &info) != 0) {
        return Status::Error("cannot read it (" + std::string(std::strerror(errno)) + ")");
    }
    if (!S_ISREG(info.st_mode)) {
        return Status::Error(KindOf(info.st_mode) + ", not a file");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return Status::Error("a file of " + std::to_string(info.st_size) + " bytes, more than the " +
                             std::to_string(maxBytes) + " allowed");
    }
    // Refusals above leave `text` untouched, but a read error below leaves it already overwritten.
    text.assign(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    // The size was read before: a file that grows meanwhile is cut there, one that
    // shrinks ends early.
    while (done < text.size()) {
        const ssize_t got = ::read(file.value, text.data() + done, text.size() - done);
        // A signal interrupted the call before any byte arrived; try again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return Status::Error("cannot read it (" + std::string(std::strerror(errno)) + ")");
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    // If 100 bytes were announced and the file ended after 60, the 40 filler zeros are dropped
    // here.
    text.resize(done);
    return Status::Ok();
}

Status TextFile::Replace(const std::filesystem::path& path, std::string_view text) {
    // In the same folder as the target, because rename cannot move a file across file systems.
    const std::filesystem::path temporary = path.string() + ".saving";
    const auto failed = [&](const char* doing) {
        // The reason is copied first, since unlink may change errno.
        const std::string reason = std::strerror(errno);
        ::unlink(temporary.c_str());
        return Status::Error(std::string("cannot ") + doing + " " + path.string() + " (" + reason + ")");
    };
    {
        const Descriptor file{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644)};
        if (file.value < 0) {
            return failed("write");
        }
        std::size_t written = 0;
        while (written < text.size()) {
            const ssize_t wrote = ::write(file.value, text.data() + written, text.size() - written);
            if (wrote < 0 && errno == EINTR) {
                continue;
            }
            // Zero bytes written counts as a failure too, otherwise the loop could spin without
            // progress. A short write just continues from `written`.
            if (wrote <= 0) {
                return failed("write");
            }
            written += static_cast<std::size_t>(wrote);
        }
        // On the disk before the rename, so that a crash leaves the old file or the new one.
        if (::fsync(file.value) != 0) {
            return failed("write");
        }
    }
    // The inner block has ended, so the temporary file is already closed when it takes the
    // target's name.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return failed("replace");
    }
    return Status::Ok();
}

}  // namespace engine
