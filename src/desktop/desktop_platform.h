#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "desktop/audio.h"
#include "desktop/game_clock.h"
#include "desktop/info_boxes.h"
#include "desktop/screen.h"
#include "render/software_platform.h"
#include "store/file_store.h"

namespace glomper::desktop {

// The game's machine on the desktop: the shared software renderer's drawing, presented in the
// window, with SDL's time, the mixer's sound and SDL's message boxes.
class DesktopPlatform : public SoftwarePlatform {
  public:
    DesktopPlatform(GameClock& clock, Screen& screen, Audio& audio, InfoBoxes& boxes,
                    std::string tablePath, std::string rowReplaysPath)
        : clock(clock), screen(screen), audio(audio), boxes(boxes), table(std::move(tablePath)),
          rowReplaysPath(std::move(rowReplaysPath)) {}

    uint32_t TickCount() override { return clock.Now(); }
    void PresentBuffer(RasterOp op, int32_t clientWidth, int32_t clientHeight) override;
    uint32_t OpenMusic(const char* file) override { return audio.OpenMusic(file); }
    void PlayMusicDevice(uint32_t deviceId) override { audio.PlayMusic(deviceId); }
    void CloseMusic(uint32_t deviceId) override { audio.CloseMusic(deviceId); }
    void PlayWave(const char* file) override { audio.PlayEffect(file); }
    void ShowVersionBox() override;
    void ShowAboutBox() override;
    TableKeep HoldHighScoreTable() override;
    void ReleaseHighScoreTable() override;
    TableRead ReadHighScoreTable() override;
    TableKeep KeepHighScoreTable(std::span<const uint8_t, HIGH_SCORE_FILE_SIZE> bytes) override;
    // In their own file beside the table.
    std::vector<uint8_t> ReadRowReplays() override;
    void KeepRowReplays(std::span<const uint8_t> bytes) override;
    // On standard error, and to `onProblem` for the window when it is set.
    void TellProblem(std::string_view message) override;

    std::function<void(std::string_view)> onProblem;

  private:
    GameClock& clock;
    Screen& screen;
    Audio& audio;
    InfoBoxes& boxes;
    store::TableFile table;
    // Whether a table of another size has been told of.
    bool damageTold = false;
    std::string rowReplaysPath;
};

} // namespace glomper::desktop
