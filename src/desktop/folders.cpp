#include "desktop/folders.h"

#include <SDL.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/state/table_bytes.h"

namespace glomper::desktop {
namespace {

constexpr const char* APP_FOLDER = "glomper";

// An SDL path, freed once copied.
std::filesystem::path TakePath(char* path) {
    if (path == nullptr) {
        return {};
    }
    std::filesystem::path taken(path);
    SDL_free(path);
    return taken;
}

// Makes each missing folder of `path` private to the user, as the XDG rules ask; the system's
// words for the first that cannot be made.
std::string MakeFolders(const std::filesystem::path& path) {
    std::filesystem::path made;
    for (const std::filesystem::path& part : path) {
        made /= part;
        // A folder that is there already is all that is asked, whatever mkdir says of it.
        struct stat status {};
        if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            const int error = errno;
            if (stat(made.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
                return made.string() + ": " + std::strerror(error);
            }
        }
    }
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        return path.string() + ": " + std::strerror(errno);
    }
    return S_ISDIR(status.st_mode) ? "" : path.string() + ": " + std::strerror(ENOTDIR);
}

} // namespace

std::filesystem::path MediaFolder() {
    // Without a base path only GLOMPER_MEDIA_FROM_PROGRAM is left.
    return TakePath(SDL_GetBasePath()) / GLOMPER_MEDIA_FROM_PROGRAM;
}

std::filesystem::path DataFolder(const char* dataHome, const char* home) {
    if (dataHome != nullptr && dataHome[0] == '/') {
        return std::filesystem::path(dataHome) / APP_FOLDER;
    }
    if (home == nullptr || home[0] != '/') {
        return {};
    }
    return std::filesystem::path(home) / ".local" / "share" / APP_FOLDER;
}

ScoreFolder::ScoreFolder() {
    // A relative home would put the folder under wherever the game was started.
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        const passwd* user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    folder = DataFolder(std::getenv("XDG_DATA_HOME"), home);
    const std::string problem = folder.empty() ? "no home folder" : MakeFolders(folder);
    if (problem.empty()) {
        return;
    }
    told = "No folder for the high scores (" + problem + "): they are kept for this run only.";
    std::fprintf(stderr, "glomper: %s\n", told.c_str());
    folder.clear();
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "glomper-XXXXXX").string();
    if (!error && mkdtemp(pattern.data()) != nullptr) {
        temporary = pattern;
        folder = temporary;
    }
}

ScoreFolder::~ScoreFolder() {
    if (!temporary.empty()) {
        // The error code keeps a failed removal from throwing out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(temporary, error);
    }
}

std::string ScoreFolder::TablePath() const {
    return PathOf(HIGH_SCORE_FILE);
}

std::string ScoreFolder::PathOf(const char* name) const {
    return folder.empty() ? "" : (folder / name).string();
}

} // namespace glomper::desktop
