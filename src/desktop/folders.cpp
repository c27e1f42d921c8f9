/*
 * Builds the media path from the program's own folder, and moves the process into a folder for the
 * scores, which it does not leave again.
 */
#include "desktop/folders.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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

} // namespace

std::filesystem::path MediaFolder() {
    // Without a base path only GLOMPER_MEDIA_FROM_PROGRAM is left.
    return TakePath(SDL_GetBasePath()) / GLOMPER_MEDIA_FROM_PROGRAM;
}

ScoreFolder::ScoreFolder() {
    const std::filesystem::path folder = TakePath(SDL_GetPrefPath("", APP_FOLDER));
    std::error_code error;
    if (!folder.empty()) {
        std::filesystem::current_path(folder, error);
        if (!error) {
            return;
        }
    }
    std::fprintf(stderr,
                 "glomper: no folder for the high scores (%s): they are kept for this "
                 "run only\n",
                 folder.empty() ? SDL_GetError() : error.message().c_str());
    std::string pattern = (std::filesystem::temp_directory_path(error) / "glomper-XXXXXX").string();
    // mkdtemp writes the name it made over the X's in pattern; temporary is set only then, so the
    // destructor removes nothing but this folder.
    if (!error && mkdtemp(pattern.data()) != nullptr) {
        temporary = pattern;
        std::filesystem::current_path(temporary, error);
    }
}

ScoreFolder::~ScoreFolder() {
    if (!temporary.empty()) {
        // The error code keeps a failed removal from throwing out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(temporary, error);
    }
}

} // namespace glomper::desktop
