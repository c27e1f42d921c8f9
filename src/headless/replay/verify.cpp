/*
 * Checks a replay file without a session or a script: the file is read, its game is played against
 * a platform that draws and plays nothing, and the outcome is printed. What the game reached goes
 * to one stream and the reasons for failure to the other.
 */
#include "headless/replay/verify.h"

#include <ostream>

#include "core/audio/music_devices.h"
#include "core/platform.h"
#include "core/replay/replay_player.h"
#include "headless/replay/replay_file.h"

namespace glomper {
namespace {

// A machine with no picture and no sound: verifying asks only where the rules go, and the
// replay stands in for the clock, the name entry and the table.
class SilentPlatform final : public Platform {
  public:
    uint32_t TickCount() override { return 0; }
    void InitGraphics(int32_t, int32_t) override {}
    void CopyTile(int32_t, int32_t, int32_t, int32_t) override {}
    void FillBlack(int32_t, int32_t, int32_t, int32_t) override {}
    void PutPixel(int32_t, int32_t, uint32_t) override {}
    void ResetTextStyle() override {}
    void WriteText(int32_t, int32_t, std::string_view) override {}
    void PresentBuffer(RasterOp, int32_t, int32_t) override {}
    // Opening and closing still go through MusicDevices, so the game gets its device ids although
    // nothing is heard.
    uint32_t OpenMusic(const char* file) override { return music.Open(file); }
    void PlayMusicDevice(uint32_t) override {}
    void CloseMusic(uint32_t deviceId) override { music.Close(deviceId); }
    void PlayWave(const char*) override {}
    void ShowVersionBox() override {}
    void ShowAboutBox() override {}
    // The table calls answer at once with fixed values and touch no file, so a check leaves the
    // player's own high scores alone.
    TableKeep HoldHighScoreTable() override { return {true, {}, {}}; }
    void ReleaseHighScoreTable() override {}
    TableRead ReadHighScoreTable() override { return {}; }
    TableKeep KeepHighScoreTable(std::span<const uint8_t, HIGH_SCORE_FILE_SIZE>) override {
        return {true, {}, {}};
    }
    void TellProblem(std::string_view) override {}

  private:
    MusicDevices music;
};

} // namespace

// Returns 1 both for a file that gives no replay and for one that misses its claim; only the
// second prints values first.
int VerifyReplayFile(const std::string& path, std::ostream& out, std::ostream& errors) {
    std::string error;
    const std::optional<Replay> replay = ReadReplayFile(path, error);
    if (!replay) {
        errors << "glomper-replay: " << error << '\n';
        return 1;
    }
    SilentPlatform machine;
    const ReplayCheck check = CheckReplay(*replay, machine);
    // Printed before the match is looked at, so a replay that fails still shows where its game
    // went. The word `verified` follows only on a match.
    out << "score " << check.reached.score << '\n'
        << "maze " << check.reached.levelIndex << '\n'
        << "ticks " << check.reached.ticks << '\n'
        << "name " << check.reached.name << '\n';
    if (!check.matches) {
        errors << "glomper-replay: " << path << ": " << check.problem << '\n';
        return 1;
    }
    out << "verified\n";
    return 0;
}

} // namespace glomper
