#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "desktop/settings.h"

namespace glomper::desktop {

// The most bytes a settings file may hold; a larger one is not read.
constexpr size_t SETTINGS_FILE_LIMIT = 64 * 1024;

// The settings file, $XDG_CONFIG_HOME/glomper/settings.conf (~/.config when XDG_CONFIG_HOME is
// unset, empty or not absolute). What goes wrong with it is said once on standard error and to
// `onProblem` (Problem() keeps the last), and the game plays on with what it has.
class SettingsFile {
  public:
    // The user's file, or none without a home folder.
    static std::filesystem::path UsersFile();

    explicit SettingsFile(std::filesystem::path path) : path(std::move(path)) {}

    // The settings kept, the defaults when there are none. Only a regular file of at most
    // SETTINGS_FILE_LIMIT bytes is read (through a link too); a line of it that cannot be
    // understood is skipped and the others hold. Nothing is written: the file is rewritten only
    // by Keep, and one that is there but cannot be read is never replaced.
    Settings Load();
    const std::filesystem::path& Path() const { return path; }
    // What the last Load found wrong, for the player; empty when nothing.
    const std::string& Problem() const { return problem; }
    // Keeps the settings when they differ from those loaded or last kept, the skipped lines as
    // notes; a failure is told once until a keep works again.
    void Keep(const Settings& settings);

    std::function<void(const std::string&)> onProblem;

  private:
    bool Write(const Settings& settings, std::string& failure) const;
    void Tell(std::string text);

    std::filesystem::path path;
    Settings kept;
    std::vector<SkippedLine> skipped;
    // A file is there that could not be read, so there is nothing to keep over it.
    bool unreadable = false;
    bool keepFailed = false;
    std::string problem;
};

} // namespace glomper::desktop
