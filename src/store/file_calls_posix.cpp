#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "store/file_calls.h"

namespace glomper::store {
namespace {

// The outcome of a call that just failed, by errno: only a missing name means "none".
FileResult Failed() {
    return {errno == ENOENT ? FILE_MISSING : FILE_FAILED, std::strerror(errno)};
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Closes a descriptor once; its error, if any, is the caller's to look at.
int CloseOnce(int& descriptor) {
    const int result = close(descriptor);
    descriptor = -1;
    return result;
}

void SleepBriefly() {
    const timespec pause{0, 10 * 1000 * 1000};
    nanosleep(&pause, nullptr);
}

// The errors of a file system that keeps no locks (a network share, for one).
bool NoLocksHere(int error) {
    return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL || error == EBADF;
}

} // namespace

// The lock is on the folder itself, so that nothing is left beside the table and a table
// replaced under another copy's hold is still under it.
FileLock LockTableOf(const std::string& path, uint32_t waitMs) {
    int descriptor = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        const FileResult failed = Failed();
        return {failed.outcome == FILE_MISSING ? FILE_FAILED : failed.outcome, -1, failed.error};
    }
    for (uint32_t waited = 0;; waited += 10) {
        if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            return {FILE_DONE, descriptor, {}};
        }
        const int error = errno;
        if (error == EINTR) {
            continue;
        }
        if (error != EWOULDBLOCK || waited >= waitMs) {
            CloseOnce(descriptor);
            const FileOutcome outcome = error == EWOULDBLOCK ? FILE_TAKEN
                                        : NoLocksHere(error) ? FILE_MISSING
                                                             : FILE_FAILED;
            return {outcome, -1, std::strerror(error)};
        }
        SleepBriefly();
    }
}

void Unlock(FileLock& lock) {
    if (lock.outcome == FILE_DONE) {
        // Let go of first: a descriptor whose close fails must not go on holding the table.
        int descriptor = static_cast<int>(lock.handle);
        flock(descriptor, LOCK_UN);
        CloseOnce(descriptor);
    }
    lock = {};
}

FileKind LookAt(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) {
        const FileResult failed = Failed();
        return {failed.outcome, false, 0, failed.error};
    }
    return {FILE_DONE, S_ISREG(status.st_mode), static_cast<uint64_t>(status.st_size), {}};
}

FileBytes ReadFileStart(const std::string& path, size_t limit) {
    // Not blocking, so that a pipe or a device under the name cannot hold the game.
    int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        const FileResult failed = Failed();
        return {failed.outcome, {}, failed.error};
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        FileBytes failed{FILE_FAILED, {}, std::strerror(errno)};
        CloseOnce(descriptor);
        return failed;
    }
    if (!S_ISREG(status.st_mode)) {
        CloseOnce(descriptor);
        return {FILE_FAILED,
                {},
                S_ISDIR(status.st_mode) ? std::strerror(EISDIR) : "not a regular file"};
    }
    FileBytes read{FILE_DONE, std::vector<uint8_t>(limit), {}};
    size_t filled = 0;
    while (filled < limit) {
        const ssize_t count = ::read(descriptor, read.bytes.data() + filled, limit - filled);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            read = {FILE_FAILED, {}, std::strerror(errno)};
            break;
        }
        if (count == 0) {
            break;
        }
        filled += static_cast<size_t>(count);
    }
    CloseOnce(descriptor);
    if (read.outcome == FILE_DONE) {
        read.bytes.resize(filled);
    }
    return read;
}

FileResult WriteFileDurably(const std::string& path, std::span<const uint8_t> bytes) {
    int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        return {errno == EEXIST ? FILE_TAKEN : FILE_FAILED, std::strerror(errno)};
    }
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            // A write that takes nothing is a full disk that said nothing.
            const FileResult failed{FILE_FAILED, std::strerror(count < 0 ? errno : ENOSPC)};
            CloseOnce(descriptor);
            return failed;
        }
        written += static_cast<size_t>(count);
    }
    if (fsync(descriptor) != 0) {
        const FileResult failed{FILE_FAILED, std::strerror(errno)};
        CloseOnce(descriptor);
        return failed;
    }
    if (CloseOnce(descriptor) != 0) {
        return {FILE_FAILED, std::strerror(errno)};
    }
    return {};
}

FileResult MoveIntoPlace(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        return {FILE_FAILED, std::strerror(errno)};
    }
    return {};
}

FileResult SyncFolderOf(const std::string& path) {
    int descriptor = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return {FILE_FAILED, std::strerror(errno)};
    }
    // Some file systems cannot sync a folder at all; there is nothing more to do there.
    const bool synced = fsync(descriptor) == 0 || errno == EINVAL || errno == ENOTSUP;
    const FileResult result = synced ? FileResult{} : FileResult{FILE_FAILED, std::strerror(errno)};
    CloseOnce(descriptor);
    return result;
}

FileResult RemoveFile(const std::string& path) {
    if (unlink(path.c_str()) != 0) {
        return Failed();
    }
    return {};
}

} // namespace glomper::store
