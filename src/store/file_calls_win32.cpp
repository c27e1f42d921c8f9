#include <windows.h>

#include "store/file_calls.h"

namespace glomper::store {
namespace {

// The system's words for an error code, without the line break it ends with.
std::string ErrorText(DWORD code) {
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string words = length > 0 ? std::string(text, length) : "error " + std::to_string(code);
    LocalFree(text);
    while (!words.empty() &&
           (words.back() == '\n' || words.back() == '\r' || words.back() == '.')) {
        words.pop_back();
    }
    return words;
}

// The outcome of a call that just failed: only a missing name means "none".
FileResult Failed() {
    const DWORD code = GetLastError();
    const bool missing = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
    return {missing ? FILE_MISSING : FILE_FAILED, ErrorText(code)};
}

FileResult FailedWith(DWORD code) {
    return {FILE_FAILED, ErrorText(code)};
}

// Whether two handles are one file.
bool SameFile(HANDLE a, HANDLE b) {
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    return GetFileInformationByHandle(a, &first) && GetFileInformationByHandle(b, &second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

// Whether the file a lock is held on is still the one under the lock's name: the last copy to
// let go of it removes it, and a hold on a removed one holds nobody off.
bool StillNamed(HANDLE held, const std::string& name) {
    HANDLE named =
        CreateFileA(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (named == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool same = SameFile(held, named);
    CloseHandle(named);
    return same;
}

} // namespace

// The lock is a byte of a file beside the table that goes with the last copy to hold it, so
// that nothing is left there between saves.
FileLock LockTableOf(const std::string& path, uint32_t waitMs) {
    const std::string name = path + ".lock";
    for (uint32_t waited = 0;; waited += 10) {
        HANDLE file = CreateFileA(
            name.c_str(), GENERIC_READ | GENERIC_WRITE,
            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
            FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        DWORD code = ERROR_SUCCESS;
        if (file == INVALID_HANDLE_VALUE) {
            code = GetLastError();
        } else {
            OVERLAPPED at{};
            if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                           &at)) {
                if (StillNamed(file, name)) {
                    return {FILE_DONE, reinterpret_cast<intptr_t>(file), {}};
                }
                code = ERROR_LOCK_VIOLATION;
            } else {
                code = GetLastError();
            }
            CloseHandle(file);
        }
        // A lock file on its way out refuses to be opened for a moment; a folder that takes
        // no new file refuses for good, and there the table cannot be kept anyway.
        const bool busy = code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING;
        const bool going = code == ERROR_ACCESS_DENIED && waited < 200;
        if (!(busy || going) || waited >= waitMs) {
            if (busy) {
                return {FILE_TAKEN, -1, ErrorText(code)};
            }
            return {code == ERROR_ACCESS_DENIED ? FILE_MISSING : FILE_FAILED, -1, ErrorText(code)};
        }
        Sleep(10);
    }
}

void Unlock(FileLock& lock) {
    if (lock.outcome == FILE_DONE) {
        CloseHandle(reinterpret_cast<HANDLE>(lock.handle));
    }
    lock = {};
}

FileKind LookAt(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
        const FileResult failed = Failed();
        return {failed.outcome, false, 0, failed.error};
    }
    const bool regular =
        (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
    const uint64_t size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return {FILE_DONE, regular, size, {}};
}

FileBytes ReadFileStart(const std::string& path, size_t limit) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const FileResult failed = Failed();
        return {failed.outcome, {}, failed.error};
    }
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return {FILE_FAILED, {}, "not a regular file"};
    }
    FileBytes read{FILE_DONE, std::vector<uint8_t>(limit), {}};
    size_t filled = 0;
    while (filled < limit) {
        DWORD count = 0;
        if (!ReadFile(file, read.bytes.data() + filled, static_cast<DWORD>(limit - filled), &count,
                      nullptr)) {
            read = {FILE_FAILED, {}, ErrorText(GetLastError())};
            break;
        }
        if (count == 0) {
            break;
        }
        filled += count;
    }
    CloseHandle(file);
    if (read.outcome == FILE_DONE) {
        read.bytes.resize(filled);
    }
    return read;
}

FileResult WriteFileDurably(const std::string& path, std::span<const uint8_t> bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        return {code == ERROR_FILE_EXISTS ? FILE_TAKEN : FILE_FAILED, ErrorText(code)};
    }
    size_t written = 0;
    while (written < bytes.size()) {
        DWORD count = 0;
        const bool wrote = WriteFile(file, bytes.data() + written,
                                     static_cast<DWORD>(bytes.size() - written), &count, nullptr);
        if (!wrote || count == 0) {
            // A write that takes nothing is a full disk that said nothing.
            const DWORD code = wrote ? ERROR_DISK_FULL : GetLastError();
            CloseHandle(file);
            return FailedWith(code);
        }
        written += count;
    }
    if (!FlushFileBuffers(file)) {
        const DWORD code = GetLastError();
        CloseHandle(file);
        return FailedWith(code);
    }
    if (!CloseHandle(file)) {
        return FailedWith(GetLastError());
    }
    return {};
}

FileResult MoveIntoPlace(const std::string& from, const std::string& to) {
    if (!MoveFileExA(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return FailedWith(GetLastError());
    }
    return {};
}

// The replace is written through, names and all: nothing is left to sync.
FileResult SyncFolderOf(const std::string&) {
    return {};
}

FileResult RemoveFile(const std::string& path) {
    if (!DeleteFileA(path.c_str())) {
        return Failed();
    }
    return {};
}

} // namespace glomper::store
