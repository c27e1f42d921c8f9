/*
 * Turns what the game asks of its platform into records in memory: texts, problems, events in the
 * order they happen and, on request, tile copies. Tiles and texts are also passed on to the
 * software renderer, which draws them. The high-score calls go through Table to a file in the
 * current directory, and the row replays are read and kept only when asked for.
 */
#include "headless/headless_platform.h"

#include <filesystem>

#include "core/replay/row_replays.h"
#include "store/file_store.h"
#include "store/record_file.h"

namespace glomper {

void HeadlessPlatform::CopyTile(int32_t srcX, int32_t srcY, int32_t x, int32_t y) {
    if (recordTiles) {
        tileCopies.push_back({srcX, srcY, x, y});
    }
    SoftwarePlatform::CopyTile(srcX, srcY, x, y);
}

void HeadlessPlatform::WriteText(int32_t x, int32_t y, std::string_view text) {
    texts.push_back({x, y, std::string(text)});
    SoftwarePlatform::WriteText(x, y, text);
}

void HeadlessPlatform::PresentBuffer(RasterOp op, int32_t, int32_t) {
    // Every op but RASTER_COPY is recorded as "black"; the client size plays no part.
    events.push_back({EVENT_PRESENT, op == RASTER_COPY ? "copy" : "black", "", false, 0});
}

uint32_t HeadlessPlatform::OpenMusic(const char* file) {
    // Recorded before the file is looked for, so an open that returns 0 leaves its event too.
    events.push_back({EVENT_MUSIC, file, "open", false, 0});
    std::error_code error;
    // With the error code a failed look-up does not throw but counts as no regular file.
    if (!std::filesystem::is_regular_file(file, error)) {
        return 0;
    }
    return music.Open(file);
}

// A request for a device that is not open is recorded without a piece.
void HeadlessPlatform::PlayMusicDevice(uint32_t deviceId) {
    const std::string* piece = music.Find(deviceId);
    events.push_back({EVENT_MUSIC, piece != nullptr ? *piece : "", "play", false, 0});
}

void HeadlessPlatform::CloseMusic(uint32_t deviceId) {
    const std::string* found = music.Find(deviceId);
    const std::string piece = found != nullptr ? *found : "";
    // One close gives two events, stop and then close; for an unknown device both carry an empty
    // name.
    events.push_back({EVENT_MUSIC, piece, "stop", false, 0});
    events.push_back({EVENT_MUSIC, piece, "close", false, 0});
    music.Close(deviceId);
}

void HeadlessPlatform::PlayWave(const char* file) {
    events.push_back({EVENT_EFFECT, file, "", false, 0});
}

TableKeep HeadlessPlatform::HoldHighScoreTable() {
    return Table().Hold();
}

void HeadlessPlatform::ReleaseHighScoreTable() {
    Table().Release();
}

TableRead HeadlessPlatform::ReadHighScoreTable() {
    return Table().Read();
}

TableKeep
HeadlessPlatform::KeepHighScoreTable(std::span<const uint8_t, HIGH_SCORE_FILE_SIZE> bytes) {
    return Table().Keep(bytes);
}

std::vector<uint8_t> HeadlessPlatform::ReadRowReplays() {
    if (!keepRowReplays) {
        return {};
    }
    return store::ReadRecordFile(ROW_REPLAYS_FILE, ROW_REPLAYS_MAX_BYTES).bytes;
}

void HeadlessPlatform::KeepRowReplays(std::span<const uint8_t> bytes) {
    if (!keepRowReplays) {
        return;
    }
    const store::FileResult kept = store::KeepRecordFile(ROW_REPLAYS_FILE, bytes);
    if (kept.outcome != store::FILE_DONE) {
        TellProblem("The replay of the new high score was not kept (" + kept.error + ").");
    }
}

void HeadlessPlatform::TellProblem(std::string_view message) {
    // Recorded first, so the handler already finds the message in `problems`.
    problems.emplace_back(message);
    if (onProblem) {
        onProblem(message);
    }
}

// The whole path, so that what is told of it says where.
store::TableFile& HeadlessPlatform::Table() {
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(HIGH_SCORE_FILE, error);
    const std::string path = error ? HIGH_SCORE_FILE : whole.string();
    // The object is kept between calls, so a Release reaches the one that Hold was called on as
    // long as the current directory stays the same. A new path destroys it and makes another.
    if (!table || table->Path() != path) {
        table.emplace(path);
    }
    return *table;
}

void HeadlessPlatform::RecordDialog(const char* name) {
    events.push_back({EVENT_DIALOG, name, "", false, 0});
}

} // namespace glomper
