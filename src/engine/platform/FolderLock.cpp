/*
 * Holds a folder by keeping a descriptor open on a file inside it with an exclusive flock. The
 * lock lives as long as the returned object.
 */
#include "engine/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

Status FolderLock::Acquire(const std::filesystem::path& folder, std::unique_ptr<FolderLock>& lock) {
    const std::filesystem::path file = folder / kFileName;
    // O_CLOEXEC keeps programs started through exec from inheriting the descriptor and with it the
    // lock; O_NOFOLLOW refuses a symbolic link as the lock file.
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (descriptor < 0) {
        return Status::Error("cannot lock the data folder " + folder.string() + ": " + std::strerror(errno));
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(descriptor);
        if (error == EWOULDBLOCK) {
            return Status::Error("another Pop Cascade is already running with the data folder " +
                                 folder.string() +
                                 "; close it first, or pass --data-dir to use another folder");
        }
        return Status::Error("cannot lock the data folder " + folder.string() + ": " + std::strerror(error));
    }
    lock.reset(new FolderLock(descriptor));
    return Status::Ok();
}

// Closing the descriptor releases the lock; the file itself stays.
FolderLock::~FolderLock() {
    ::close(descriptor_);
}

}  // namespace engine
