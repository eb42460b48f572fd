#pragma once

#include <filesystem>
#include <memory>

#include "engine/platform/Status.h"

namespace engine {

// Claims a data folder for one running game: an advisory lock on a file in it,
// which the operating system drops when the process ends, however it ends.
class FolderLock {
  public:
    // The lock file's name inside the data folder.
    static constexpr const char* kFileName = "popcascade.lock";

    // Takes the folder, or says that another game holds it (or that the lock
    // file cannot be made); never waits.
    [[nodiscard]] static Status Acquire(const std::filesystem::path& folder,
                                        std::unique_ptr<FolderLock>& lock);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    explicit FolderLock(int descriptor) : descriptor_(descriptor) {}

    int descriptor_;
};

}  // namespace engine
