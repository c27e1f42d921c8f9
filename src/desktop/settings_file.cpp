#include "desktop/settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace glomper::desktop {
namespace {

constexpr const char* APP_FOLDER = "glomper";
constexpr const char* FILE_NAME = "settings.conf";

void Tell(const std::string& text) {
    std::fprintf(stderr, "glomper: %s\n", text.c_str());
}

std::string Reason() {
    return std::strerror(errno);
}

} // namespace

std::filesystem::path SettingsFile::UsersFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && std::filesystem::path(config).is_absolute()) {
        return std::filesystem::path(config) / APP_FOLDER / FILE_NAME;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || !std::filesystem::path(home).is_absolute()) {
        return {};
    }
    return std::filesystem::path(home) / ".config" / APP_FOLDER / FILE_NAME;
}

Settings SettingsFile::Load() {
    kept = {};
    if (path.empty()) {
        return kept;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (errno != ENOENT) {
            Tell("cannot read the settings in " + path.string() + " (" + Reason() +
                 "): the defaults stand in for this run");
        }
        return kept;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::string error;
    if (const std::optional<Settings> settings = ParseSettings(text.str(), error)) {
        kept = *settings;
        return kept;
    }
    std::filesystem::path aside = path;
    aside += ".damaged";
    std::error_code moved;
    std::filesystem::rename(path, aside, moved);
    std::string problem;
    if (moved || !Write(kept, problem)) {
        Tell("the settings in " + path.string() + " are damaged at " + error +
             ": the defaults stand in for this run");
    } else {
        Tell("the settings in " + path.string() + " were damaged at " + error +
             ": they are the defaults now, the damaged file is " + aside.string());
    }
    return kept;
}

void SettingsFile::Keep(const Settings& settings) {
    if (path.empty() || settings == kept) {
        return;
    }
    std::string problem;
    if (!Write(settings, problem)) {
        if (!keepFailed) {
            Tell("cannot keep the settings in " + path.string() + " (" + problem +
                 "): they hold for this run");
        }
        keepFailed = true;
        return;
    }
    keepFailed = false;
    kept = settings;
}

// A new file beside the old, on the disk before it takes the old one's place.
bool SettingsFile::Write(const Settings& settings, std::string& problem) const {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        problem = error.message();
        return false;
    }
    const std::string text = FormatSettings(settings);
    std::filesystem::path fresh = path;
    fresh += ".new";
    const int file = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) {
        problem = Reason();
        return false;
    }
    bool done = write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                fsync(file) == 0;
    if (!done) {
        problem = Reason();
    }
    close(file);
    if (done && rename(fresh.c_str(), path.c_str()) != 0) {
        done = false;
        problem = Reason();
    }
    if (!done) {
        unlink(fresh.c_str());
    }
    return done;
}

} // namespace glomper::desktop
