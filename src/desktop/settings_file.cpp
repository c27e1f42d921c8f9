#include "desktop/settings_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <span>

#include "store/file_calls.h"

namespace glomper::desktop {
namespace {

constexpr const char* APP_FOLDER = "glomper";
constexpr const char* FILE_NAME = "settings.conf";
// How many names a write tries for its temporary file before it gives up.
constexpr int32_t TEMPORARY_TRIES = 8;

// A name beside the file that no other write uses: another copy of the program saving at the
// same time, or anyone who put a file or a link there first, makes the write take another.
std::string TemporaryName(const std::filesystem::path& path) {
    static std::mt19937_64 pick{std::random_device{}()};
    char unique[40];
    std::snprintf(unique, sizeof unique, ".%ld.%016llx.new", static_cast<long>(getpid()),
                  static_cast<unsigned long long>(pick()));
    return path.string() + unique;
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

void SettingsFile::Tell(std::string text) {
    problem = std::move(text);
    std::fprintf(stderr, "glomper: %s\n", problem.c_str());
    if (onProblem) {
        onProblem(problem);
    }
}

Settings SettingsFile::Load() {
    kept = {};
    skipped.clear();
    unreadable = false;
    problem.clear();
    if (path.empty()) {
        return kept;
    }
    const store::FileBytes read = store::ReadFileStart(path.string(), SETTINGS_FILE_LIMIT + 1);
    if (read.outcome == store::FILE_MISSING) {
        return kept;
    }
    if (read.outcome == store::FILE_FAILED || read.bytes.size() > SETTINGS_FILE_LIMIT) {
        unreadable = true;
        const std::string why =
            read.outcome == store::FILE_FAILED
                ? read.error
                : "larger than " + std::to_string(SETTINGS_FILE_LIMIT) + " bytes";
        Tell("cannot read the settings in " + path.string() + " (" + why +
             "): the defaults stand in for this run, and the file stays as it is");
        return kept;
    }
    ReadSettings parsed = ParseSettings(
        std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
    kept = std::move(parsed.settings);
    skipped = std::move(parsed.skipped);
    if (!skipped.empty()) {
        Tell("the settings in " + path.string() + ": " + SkippedLinesText(skipped) +
             (skipped.size() == 1 ? " is" : " are") +
             " not understood and skipped; the other lines hold");
    }
    return kept;
}

void SettingsFile::Keep(const Settings& settings) {
    if (path.empty() || settings == kept) {
        return;
    }
    std::string failure = "it is there but could not be read";
    if (unreadable || !Write(settings, failure)) {
        if (!keepFailed) {
            Tell("cannot keep the settings in " + path.string() + " (" + failure +
                 "): they hold for this run");
        }
        keepFailed = true;
        return;
    }
    keepFailed = false;
    kept = settings;
}

// A new file of a name of its own beside the old, made anew (never through a link), on the disk
// before it takes the old one's place in one step.
bool SettingsFile::Write(const Settings& settings, std::string& failure) const {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        failure = error.message();
        return false;
    }
    const std::string text = FormatSettings(settings, skipped);
    const std::span bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    for (int32_t tries = 0; tries < TEMPORARY_TRIES; ++tries) {
        const std::string fresh = TemporaryName(path);
        store::FileResult done = store::WriteFileDurably(fresh, bytes);
        // Whatever has the name already is another's, and stays.
        if (done.outcome == store::FILE_TAKEN) {
            continue;
        }
        if (done.outcome == store::FILE_DONE) {
            done = store::MoveIntoPlace(fresh, path.string());
        }
        if (done.outcome != store::FILE_DONE) {
            failure = done.error;
            store::RemoveFile(fresh);
            return false;
        }
        // The new name is in place; a folder that cannot be synced loses nothing now.
        store::SyncFolderOf(path.string());
        return true;
    }
    failure = "no free name for a temporary file beside it";
    return false;
}

} // namespace glomper::desktop
