#pragma once

#include <filesystem>

#include "desktop/settings.h"

namespace glomper::desktop {

// The settings file, $XDG_CONFIG_HOME/glomper/settings.conf (~/.config when XDG_CONFIG_HOME is
// unset, empty or not absolute). What goes wrong with it is said once on standard error, and the
// game plays on with what it has.
class SettingsFile {
  public:
    // The user's file, or none without a home folder.
    static std::filesystem::path UsersFile();

    explicit SettingsFile(std::filesystem::path path) : path(std::move(path)) {}

    // The settings kept, the defaults when there are none. A damaged file is put aside beside
    // itself, as settings.conf.damaged, and replaced by the defaults; one that cannot be read
    // is left as it is.
    Settings Load();
    const std::filesystem::path& Path() const { return path; }
    // Keeps the settings when they differ from those loaded or last kept; a failure is told
    // once until a keep works again.
    void Keep(const Settings& settings);

  private:
    bool Write(const Settings& settings, std::string& problem) const;

    std::filesystem::path path;
    Settings kept;
    bool keepFailed = false;
};

} // namespace glomper::desktop
