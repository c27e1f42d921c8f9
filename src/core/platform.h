#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/table_bytes.h"

namespace glomper {

// How a presentation fills the window: the back buffer itself, or plain black.
enum RasterOp { RASTER_COPY, RASTER_BLACK };

// What looking for the high-score table found: its bytes (as many as there are), no table at
// all, or a table that is there but could not be read.
enum TableReadStatus { TABLE_READ_DONE, TABLE_READ_NONE, TABLE_READ_FAILED };

struct TableRead {
    TableReadStatus status = TABLE_READ_NONE;
    std::vector<uint8_t> bytes;
    // When it failed: where, and the system's words for why.
    std::string reason;
};

struct TableKeep {
    bool kept = false;
    // When it was not kept: where, and the system's words for why.
    std::string reason;
    // When it was kept but the system could not say that it will survive a power cut.
    std::string unconfirmed;
};

// What the game asks of the machine it runs on. The Windows program implements it with GDI,
// MCI and the dialog manager; the headless platform with memory buffers and a virtual clock.
// Every call returns at once: what the game waits for (a time, a sound to its end, a name) it
// returns from its entry points for the front end to settle.
struct Platform {
    virtual ~Platform() = default;

    // Millisecond tick count, unsigned and wrapping.
    virtual uint32_t TickCount() = 0;

    // Loads the sprite atlas and creates the back buffer of the given size (window creation).
    virtual void InitGraphics(int32_t width, int32_t height) = 0;
    // Copies the 20 by 20 atlas square at (srcX, srcY) to (x, y) of the back buffer, opaquely.
    virtual void CopyTile(int32_t srcX, int32_t srcY, int32_t x, int32_t y) = 0;
    // Fills a rectangle of the back buffer with black.
    virtual void FillBlack(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    virtual void PutPixel(int32_t x, int32_t y, uint32_t rgb) = 0;
    // Sets the back buffer's text to white on a transparent background.
    virtual void ResetTextStyle() = 0;
    // Draws text at a top-left position of the back buffer in the default font.
    virtual void WriteText(int32_t x, int32_t y, std::string_view text) = 0;
    // Stretches the whole back buffer (or blackness) onto the current window target.
    virtual void PresentBuffer(RasterOp op, int32_t clientWidth, int32_t clientHeight) = 0;

    // The music device: open a MIDI file (0 when it cannot be opened), play it with an
    // end-of-piece notification, stop and close it.
    virtual uint32_t OpenMusic(const char* file) = 0;
    virtual void PlayMusicDevice(uint32_t deviceId) = 0;
    virtual void CloseMusic(uint32_t deviceId) = 0;
    // Starts a WAV file playing and returns at once.
    virtual void PlayWave(const char* file) = 0;

    // The message box with the date and time the program was built.
    virtual void ShowVersionBox() = 0;
    // The About box.
    virtual void ShowAboutBox() = 0;

    // The high-score table where this machine keeps it. Reading says what it found; keeping
    // replaces the whole table or leaves the previous one as it was. Between holding and
    // releasing it, no other copy of the game keeps it (one that tries waits), so that a save
    // can read it, put its entry in and keep it as one step.
    virtual TableKeep HoldHighScoreTable() = 0;
    virtual void ReleaseHighScoreTable() = 0;
    virtual TableRead ReadHighScoreTable() = 0;
    virtual TableKeep KeepHighScoreTable(std::span<const uint8_t, HIGH_SCORE_FILE_SIZE> bytes) = 0;
    // The replays of the table's rows, kept beside the table in a store of their own: a machine
    // that keeps none reads nothing and keeps nothing. A failure to keep them loses only them.
    virtual std::vector<uint8_t> ReadRowReplays() { return {}; }
    virtual void KeepRowReplays(std::span<const uint8_t> bytes) { (void)bytes; }
    // Tells the player of a problem, once, where the player looks; the game goes on.
    virtual void TellProblem(std::string_view message) = 0;
};

} // namespace glomper
