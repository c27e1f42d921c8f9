#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/audio/music_devices.h"
#include "core/entry_points.h"
#include "render/software_platform.h"
#include "store/file_store.h"

namespace glomper {

enum EventKind { EVENT_EFFECT, EVENT_MUSIC, EVENT_SLEEP, EVENT_PRESENT, EVENT_DIALOG };

// One outside effect of the game, in the order it happened.
struct PlatformEvent {
    EventKind kind;
    std::string name;   // effect or music file, present mode, dialog name
    std::string action; // music: open, play, stop, close
    bool sync = false;
    uint32_t ms = 0;

    bool operator==(const PlatformEvent&) const = default;
    // Member by member, for the folded records' map: the WebAssembly build's library has no
    // three-way comparison of strings to default one from.
    bool operator<(const PlatformEvent& other) const {
        return std::tie(kind, name, action, sync, ms) <
               std::tie(other.kind, other.name, other.action, other.sync, other.ms);
    }
};

struct TextRecord {
    int32_t x;
    int32_t y;
    std::string text;

    bool operator==(const TextRecord&) const = default;
    bool operator<(const TextRecord& other) const {
        return std::tie(x, y, text) < std::tie(other.x, other.y, other.text);
    }
};

struct TileCopy {
    int32_t srcX;
    int32_t srcY;
    int32_t x;
    int32_t y;
};

// The game in memory: a virtual clock that only the ticks and the waits settled on it
// (SettleWaits) advance, the software renderer's back buffer, and a record of every text and
// outside effect. Media files
// and the high-score table are looked up in the current directory, which stands for the program's
// folder.
class HeadlessPlatform : public SoftwarePlatform {
  public:
    uint32_t TickCount() override { return clock; }
    void CopyTile(int32_t srcX, int32_t srcY, int32_t x, int32_t y) override;
    void WriteText(int32_t x, int32_t y, std::string_view text) override;
    void PresentBuffer(RasterOp op, int32_t clientWidth, int32_t clientHeight) override;
    uint32_t OpenMusic(const char* file) override;
    void PlayMusicDevice(uint32_t deviceId) override;
    void CloseMusic(uint32_t deviceId) override;
    void PlayWave(const char* file) override;
    void ShowVersionBox() override { RecordDialog("version"); }
    void ShowAboutBox() override { RecordDialog("IDD_ABOUT"); }
    TableKeep HoldHighScoreTable() override;
    void ReleaseHighScoreTable() override;
    TableRead ReadHighScoreTable() override;
    TableKeep KeepHighScoreTable(std::span<const uint8_t, HIGH_SCORE_FILE_SIZE> bytes) override;
    // Kept in ROW_REPLAYS_FILE beside the table only when `keepRowReplays` is set.
    std::vector<uint8_t> ReadRowReplays() override;
    void KeepRowReplays(std::span<const uint8_t> bytes) override;
    // Recorded, and handed to `onProblem` when there is one.
    void TellProblem(std::string_view message) override;

    uint32_t clock = TEST_CLOCK_START;
    // Typed into the next name dialog before OK; without it OK accepts what the dialog shows.
    std::optional<std::string> pendingName;
    std::vector<TextRecord> texts;
    std::vector<PlatformEvent> events;
    // Tile copies are kept only when asked for: a long session would pile up millions.
    bool recordTiles = false;
    std::vector<TileCopy> tileCopies;
    std::vector<std::string> problems;
    bool keepRowReplays = false;
    std::function<void(std::string_view)> onProblem;

    // Dialogs change nothing here; they are only recorded.
    void RecordDialog(const char* name);

  private:
    // The table in the current directory, made again when that changes.
    store::TableFile& Table();

    MusicDevices music;
    std::optional<store::TableFile> table;
};

} // namespace glomper
