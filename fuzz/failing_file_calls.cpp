/*
 * Stands between the store and the system: each __wrap_ function asks whether its path or
 * descriptor is watched, then either fails with the plan's error or passes the call to its __real_
 * partner. Watch names the paths, Arm starts a plan and its counts, and Disarm ends it.
 * Descriptors become watched when a watched path is opened under a plan, which is how read, write,
 * fsync, close and fstat are recognised.
 */
#include "failing_file_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <set>

#include "store/file_store.h"

extern "C" {
int __real_open(const char* path, int flags, ...);
ssize_t __real_read(int descriptor, void* into, size_t count);
ssize_t __real_write(int descriptor, const void* from, size_t count);
int __real_fsync(int descriptor);
int __real_close(int descriptor);
int __real_fstat(int descriptor, struct stat* status);
int __real_lstat(const char* path, struct stat* status);
int __real_rename(const char* from, const char* to);
int __real_unlink(const char* path);
}

namespace failing_calls {
namespace {

std::set<std::string> watchedPaths;
std::set<int> watchedDescriptors;
Plan armed;
bool isArmed = false;
// One count runs across all kinds of watched call, so a plan's bit numbers follow the order in
// which the store makes them.
int callNumber = 0;
int failed = 0;
std::vector<std::string> written;

// Paths match as exact strings, so another spelling of the same file is not watched.
bool Watched(const char* path) {
    return isArmed && watchedPaths.count(path) != 0;
}

bool WatchedDescriptor(int descriptor) {
    return isArmed && watchedDescriptors.count(descriptor) != 0;
}

// Whether this watched call is one the plan fails; errno is set when it is.
bool FailsNow() {
    // Every call here uses up a number, so a wrapper asks once, and only after finding the call
    // watched. With failing = 5 (binary 101), calls 0 and 2 fail and call 1 goes through. Numbers
    // from 64 on never fail, as shifting a 64-bit value that far is undefined.
    const int number = callNumber++;
    if (number >= 64 || ((armed.failing >> number) & 1u) == 0) {
        return false;
    }
    ++failed;
    errno = armed.error;
    return true;
}

} // namespace

void Watch(const std::string& folder, const std::string& table) {
    watchedPaths = {folder, folder + "/" + table};
    for (const std::string& temporary : glomper::store::TemporaryFilesOf(folder + "/" + table)) {
        watchedPaths.insert(temporary);
    }
}

void Arm(const Plan& plan) {
    armed = plan;
    isArmed = true;
    callNumber = 0;
    failed = 0;
    // Cleared here and not in Disarm, so the writes can still be read after the plan ends.
    written.clear();
}

int Disarm() {
    isArmed = false;
    watchedDescriptors.clear();
    return failed;
}

const std::vector<std::string>& Written() {
    return written;
}

} // namespace failing_calls

using namespace failing_calls;

extern "C" {

int __wrap_open(const char* path, int flags, ...) {
    mode_t mode = 0;
    // The mode argument is passed only with O_CREAT; reading it otherwise would be undefined.
    if ((flags & O_CREAT) != 0) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    const bool watched = Watched(path);
    if (watched && FailsNow()) {
        return -1;
    }
    const int descriptor = __real_open(path, flags, mode);
    if (watched && descriptor >= 0) {
        watchedDescriptors.insert(descriptor);
    }
    return descriptor;
}

ssize_t __wrap_read(int descriptor, void* into, size_t count) {
    if (WatchedDescriptor(descriptor) && FailsNow()) {
        return -1;
    }
    return __real_read(descriptor, into, count);
}

ssize_t __wrap_write(int descriptor, const void* from, size_t count) {
    if (!WatchedDescriptor(descriptor)) {
        return __real_write(descriptor, from, count);
    }
    if (FailsNow()) {
        return -1;
    }
    const ssize_t done = __real_write(descriptor, from, count);
    if (done > 0) {
        // Keeps only the bytes the system took: if 280 are offered and 100 written, the entry
        // holds 100.
        written.emplace_back(static_cast<const char*>(from), static_cast<size_t>(done));
    }
    return done;
}

int __wrap_fsync(int descriptor) {
    if (WatchedDescriptor(descriptor) && FailsNow()) {
        return -1;
    }
    return __real_fsync(descriptor);
}

// A close that fails has still closed the descriptor, as on Linux.
int __wrap_close(int descriptor) {
    const bool watched = WatchedDescriptor(descriptor);
    // Forgotten before the real close, since the system may give the same number to the next file
    // opened.
    watchedDescriptors.erase(descriptor);
    const bool fails = watched && FailsNow();
    // The real close may change errno, so the plan's error is kept and put back.
    const int error = errno;
    const int result = __real_close(descriptor);
    if (fails) {
        errno = error;
        return -1;
    }
    return result;
}

int __wrap_fstat(int descriptor, struct stat* status) {
    if (WatchedDescriptor(descriptor) && FailsNow()) {
        return -1;
    }
    return __real_fstat(descriptor, status);
}

int __wrap_lstat(const char* path, struct stat* status) {
    if (Watched(path) && FailsNow()) {
        return -1;
    }
    return __real_lstat(path, status);
}

int __wrap_rename(const char* from, const char* to) {
    // A rename between two watched paths still counts as one call, and a failed one leaves both
    // files untouched.
    if ((Watched(from) || Watched(to)) && FailsNow()) {
        return -1;
    }
    return __real_rename(from, to);
}

int __wrap_unlink(const char* path) {
    if (Watched(path) && FailsNow()) {
        return -1;
    }
    return __real_unlink(path);
}

} // extern "C"
