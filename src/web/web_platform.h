#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "render/changed_areas.h"
#include "render/software_platform.h"

namespace glomper {

// The game's machine in a browser page: the shared software drawing, with time, sound,
// presentation and dialogs handed to the page's script (host_library.js). The page decides
// whether the clock is the real one or a virtual one that only its tests advance.
class WebPlatform : public SoftwarePlatform {
  public:
    uint32_t TickCount() override;
    // The picture with where it changed since the one before, for the page to draw only that.
    void PresentBuffer(RasterOp op, int32_t clientWidth, int32_t clientHeight) override;
    uint32_t OpenMusic(const char* file) override;
    void PlayMusicDevice(uint32_t deviceId) override;
    void CloseMusic(uint32_t deviceId) override;
    void PlayWave(const char* file) override;
    // The boxes are the page's own HTML dialogs; while the About or the version box is open the
    // page holds the game still (no tick reaches it) and keeps its keys for the box.
    void ShowVersionBox() override;
    void ShowAboutBox() override;
    // The table is the page's, kept in the browser's localStorage.
    // The browser offers no hold across tabs: a save reads the stored table and keeps the
    // merged one in one step of the page's script, with nothing between them to wait for.
    TableKeep HoldHighScoreTable() override { return {true, {}, {}}; }
    void ReleaseHighScoreTable() override {}
    TableRead ReadHighScoreTable() override;
    TableKeep KeepHighScoreTable(std::span<const uint8_t, HIGH_SCORE_FILE_SIZE> bytes) override;
    // A notice on the page.
    void TellProblem(std::string_view message) override;
    std::vector<uint8_t> ReadRowReplays() override;
    void KeepRowReplays(std::span<const uint8_t> bytes) override;

  private:
    ChangedAreas changes;
};

} // namespace glomper
