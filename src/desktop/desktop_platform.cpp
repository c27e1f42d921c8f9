/*
 * Serves the game's platform calls with the window's screen, the information boxes and the files
 * that keep scores and replays. An empty path means there is no folder: holding, reading and
 * keeping then answer at once without touching the store. A failure to hold or keep the table goes
 * back to the caller in the result, while a failure to keep the replays goes no further than
 * standard error.
 */
#include "desktop/desktop_platform.h"

#include "core/replay/row_replays.h"
#include "store/record_file.h"

#include <cstdio>

namespace glomper::desktop {

void DesktopPlatform::PresentBuffer(RasterOp op, int32_t clientWidth, int32_t clientHeight) {
    // A minimised window has no client area to show anything in.
    if (clientWidth <= 0 || clientHeight <= 0) {
        return;
    }
    if (op == RASTER_COPY) {
        screen.Present(BackBuffer());
    } else {
        // Any other raster operation blacks out the window, whatever the back buffer holds.
        screen.PresentBlack();
    }
}

void DesktopPlatform::ShowVersionBox() {
    boxes.ShowVersion();
}

void DesktopPlatform::ShowAboutBox() {
    boxes.ShowAbout();
}

TableKeep DesktopPlatform::HoldHighScoreTable() {
    if (table.Path().empty()) {
        return {false, "no folder for the high scores", {}};
    }
    return table.Hold();
}

void DesktopPlatform::ReleaseHighScoreTable() {
    table.Release();
}

TableRead DesktopPlatform::ReadHighScoreTable() {
    if (table.Path().empty()) {
        return {TABLE_READ_NONE, {}, {}};
    }
    TableRead read = table.Read();
    // The game takes a table of another size as far as it reaches; the player hears of it once.
    if (read.status == TABLE_READ_DONE && read.bytes.size() != HIGH_SCORE_FILE_SIZE &&
        !damageTold) {
        // The flag lasts as long as this object, so reading the table again does not repeat the
        // line.
        damageTold = true;
        std::fprintf(stderr,
                     "glomper: the high scores in %s are damaged: %zu bytes where a table has "
                     "%zu; the game reads what it can, and the next save writes a whole table\n",
                     table.Path().c_str(), read.bytes.size(), HIGH_SCORE_FILE_SIZE);
    }
    return read;
}

TableKeep
DesktopPlatform::KeepHighScoreTable(std::span<const uint8_t, HIGH_SCORE_FILE_SIZE> bytes) {
    if (table.Path().empty()) {
        return {false, "no folder for the high scores", {}};
    }
    return table.Keep(bytes);
}

std::vector<uint8_t> DesktopPlatform::ReadRowReplays() {
    if (rowReplaysPath.empty()) {
        return {};
    }
    // Only the bytes go back: the outcome and error of the read are dropped here.
    return store::ReadRecordFile(rowReplaysPath, ROW_REPLAYS_MAX_BYTES).bytes;
}

void DesktopPlatform::KeepRowReplays(std::span<const uint8_t> bytes) {
    if (rowReplaysPath.empty()) {
        return;
    }
    const store::FileResult kept = store::KeepRecordFile(rowReplaysPath, bytes);
    // It loses only itself: the table's own problem, if any, stays the one on screen.
    if (kept.outcome != store::FILE_DONE) {
        std::fprintf(stderr, "glomper: the replay of the new high score was not kept (%s)\n",
                     kept.error.c_str());
    }
}

void DesktopPlatform::TellProblem(std::string_view message) {
    // A string_view need not end in a null character, so its length goes along with it.
    std::fprintf(stderr, "glomper: %.*s\n", static_cast<int>(message.size()), message.data());
    // Calling an empty std::function would throw.
    if (onProblem) {
        onProblem(message);
    }
}

} // namespace glomper::desktop
