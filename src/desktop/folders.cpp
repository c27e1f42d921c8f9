#include "desktop/folders.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/scores/table_bytes.h"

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
    return TakePath(SDL_GetBasePath()) / GLOMPER_MEDIA_FROM_PROGRAM;
}

ScoreFolder::ScoreFolder() {
    folder = TakePath(SDL_GetPrefPath("", APP_FOLDER));
    if (!folder.empty()) {
        return;
    }
    std::fprintf(stderr,
                 "glomper: no folder for the high scores (%s): they are kept for this "
                 "run only\n",
                 SDL_GetError());
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "glomper-XXXXXX").string();
    if (!error && mkdtemp(pattern.data()) != nullptr) {
        temporary = pattern;
        folder = temporary;
    }
}

std::string ScoreFolder::TablePath() const {
    return (folder / HIGH_SCORE_FILE).string();
}

ScoreFolder::~ScoreFolder() {
    if (!temporary.empty()) {
        std::error_code error;
        std::filesystem::remove_all(temporary, error);
    }
}

} // namespace glomper::desktop
