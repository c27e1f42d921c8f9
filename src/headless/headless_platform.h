#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/platform.h"
#include "headless/frame_buffer.h"
#include "headless/text_renderer.h"

namespace glomper {

enum EventKind { EVENT_EFFECT, EVENT_MUSIC, EVENT_SLEEP, EVENT_PRESENT, EVENT_DIALOG };

// One outside effect of the game, in the order it happened.
struct PlatformEvent {
    EventKind kind;
    std::string name;   // effect or music file, present mode, dialog name
    std::string action; // music: open, play, stop, close
    bool sync = false;
    uint32_t ms = 0;
};

struct TextRecord {
    int32_t x;
    int32_t y;
    std::string text;
};

struct TileCopy {
    int32_t srcX;
    int32_t srcY;
    int32_t x;
    int32_t y;
};

// The game in memory: a virtual clock that only sleeps and synchronous sounds advance, a
// 400 by 420 RGB back buffer drawn from the same atlas bitmap the Windows program ships,
// and a record of every text and outside effect. Media files are looked up in the current
// directory, which stands for the program's folder.
class HeadlessPlatform : public Platform {
  public:
    HeadlessPlatform();

    uint32_t TickCount() override { return clock; }
    void SleepMs(uint32_t ms) override;
    void InitGraphics(int32_t width, int32_t height) override;
    bool CopyTile(int32_t srcX, int32_t srcY, int32_t x, int32_t y) override;
    void FillBlack(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void PutPixel(int32_t x, int32_t y, uint32_t rgb) override;
    void ResetTextStyle() override {}
    void WriteText(int32_t x, int32_t y, std::string_view text) override;
    void PresentBuffer(RasterOp op, int32_t clientWidth, int32_t clientHeight) override;
    uint32_t OpenMusic(const char* file) override;
    void PlayMusicDevice(uint32_t deviceId) override;
    void CloseMusic(uint32_t deviceId) override;
    void PlayWave(const char* file, bool synchronous) override;
    void ShowVersionBox() override { RecordDialog("version"); }
    void ShowAboutBox() override { RecordDialog("IDD_ABOUT"); }
    std::string AskHighScoreName(std::string_view shown) override;

    // Whether texts are drawn as well as recorded (a font library and a font were found).
    bool DrawsText() const { return textRenderer.CanDraw(); }

    uint32_t clock = 100000;
    FrameBuffer backBuffer;
    FrameBuffer atlas;
    // Typed into the next name dialog before OK; without it OK accepts what the dialog shows.
    std::optional<std::string> pendingName;
    std::vector<TextRecord> texts;
    std::vector<PlatformEvent> events;
    // Tile copies are kept only when asked for: a long session would pile up millions.
    bool recordTiles = false;
    std::vector<TileCopy> tileCopies;

  private:
    // Dialogs change nothing here; they are only recorded.
    void RecordDialog(const char* name);

    TextRenderer textRenderer;
    std::map<uint32_t, std::string> openMusic;
    uint32_t nextDeviceId = 1;
};

} // namespace glomper
