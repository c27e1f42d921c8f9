#pragma once

#include <filesystem>

namespace glomper::desktop {

// The folder of the music and the effects, found from the program's own folder, so that the
// build tree and an installed copy both find theirs.
std::filesystem::path MediaFolder();

// Makes the user's data folder for the game the current directory, where the core reads and
// writes the high-score file. When that folder cannot be made, a fresh temporary folder stands
// in for this run, so the game plays on and no stray file is written elsewhere; it goes at the
// end.
class ScoreFolder {
  public:
    ScoreFolder();
    ScoreFolder(const ScoreFolder&) = delete;
    ScoreFolder& operator=(const ScoreFolder&) = delete;
    ~ScoreFolder();

  private:
    std::filesystem::path temporary;
};

} // namespace glomper::desktop
