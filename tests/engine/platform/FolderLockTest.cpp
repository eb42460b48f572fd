/*
 * Checks that a folder lock excludes both other processes and a second holder in the same process.
 * A forked child takes the lock and reports its result through a pipe, so the parent tries only
 * once the child's attempt is over. The parent then kills the child and goes on to lock, release
 * and lock again itself.
 */
#include "engine/platform/FolderLock.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

using engine::FolderLock;

TEST(FolderLock, OneHolderAtATimeAndADeadHolderLetsGo) {
    TempFolder folder;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::unique_ptr<FolderLock> held;
        const char answer = FolderLock::Acquire(folder.path(), held).ok() ? 'y' : 'n';
        // The child stays paused while holding the lock, until the parent's signal ends it.
        if (write(ready[1], &answer, 1) == 1) {
            pause();
        }
        // Leaves without running the exit handlers and destructors copied from the parent by fork.
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');

    std::unique_ptr<FolderLock> lock;
    const engine::Status refused = FolderLock::Acquire(folder.path(), lock);
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(lock);
    EXPECT_NE(refused.message().find("another Pop Cascade"), std::string::npos) << refused.message();
    EXPECT_NE(refused.message().find(folder.path().string()), std::string::npos) << refused.message();

    // Killed without any chance to clean up: the system still lets go.
    kill(child, SIGKILL);
    // kill only sends the signal; waiting makes sure the child is gone before the next attempt.
    waitpid(child, nullptr, 0);
    ASSERT_TRUE(FolderLock::Acquire(folder.path(), lock).ok());
    std::unique_ptr<FolderLock> second;
    EXPECT_FALSE(FolderLock::Acquire(folder.path(), second).ok());  // even within one process
    lock.reset();
    EXPECT_TRUE(FolderLock::Acquire(folder.path(), second).ok());
    close(ready[0]);
    close(ready[1]);
}

TEST(FolderLock, AMissingFolderIsReportedNotCreated) {
    TempFolder folder;
    std::unique_ptr<FolderLock> lock;
    const engine::Status failed = FolderLock::Acquire(folder.path() / "missing", lock);
    EXPECT_FALSE(failed.ok());
    EXPECT_NE(failed.message().find("cannot lock"), std::string::npos) << failed.message();
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
}
