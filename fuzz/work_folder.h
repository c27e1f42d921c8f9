#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// A new empty folder of this process's own under the temporary folder, so that fuzzing runs of
// several checkouts at once never share their files. It is removed when the process exits.
inline std::filesystem::path MakeWorkFolder(const char* prefix) {
    static std::filesystem::path folder;
    std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    folder = pattern;
    std::atexit([] {
        std::error_code error;
        std::filesystem::current_path(std::filesystem::temp_directory_path(), error);
        std::filesystem::remove_all(folder, error);
    });
    return folder;
}
