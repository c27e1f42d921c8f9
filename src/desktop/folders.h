#pragma once

#include <filesystem>
#include <string>

namespace glomper::desktop {

// The folder of the music and the effects, found from the program's own folder, so that the
// build tree and an installed copy both find theirs.
std::filesystem::path MediaFolder();

// The game's data folder by the XDG rules: under XDG_DATA_HOME when that is an absolute path
// (empty or relative, it is ignored), else under `home`'s .local/share when that is absolute;
// empty without either.
std::filesystem::path DataFolder(const char* dataHome, const char* home);

// The user's data folder for the game, where the high-score file is kept. When that folder
// cannot be made, a fresh temporary folder stands in for this run, so the game plays on and no
// stray file is written elsewhere; it goes at the end.
class ScoreFolder {
  public:
    ScoreFolder();
    ScoreFolder(const ScoreFolder&) = delete;
    ScoreFolder& operator=(const ScoreFolder&) = delete;
    ~ScoreFolder();

    // Empty when not even a temporary folder could be made.
    std::string TablePath() const;
    // The folder itself, or empty as the table's path is.
    std::string Path() const { return folder.string(); }
    // Another of the game's files in the same folder, or empty as the table's path is.
    std::string PathOf(const char* name) const;
    // What the player is told when the data folder could not be made, or nothing.
    const std::string& Problem() const { return told; }

  private:
    std::string told;
    std::filesystem::path folder;
    std::filesystem::path temporary;
};

} // namespace glomper::desktop
