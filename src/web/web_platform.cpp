/*
 * Hands the game's calls for time, picture, sound, boxes and storage to the page's script through
 * the glomper_ functions. Presenting a copied picture first works out which areas changed. A
 * buffer the script returns, be it table, replays or failure reason, is owned here: it is copied
 * into a C++ object and then freed.
 */
#include "web/web_platform.h"

#include <cstdlib>

#include "front/box_texts.h"
#include "texts.h"
#include "web/host.h"

namespace glomper {

uint32_t WebPlatform::TickCount() {
    return glomper_tick_count();
}

// A client area of no size shows nothing: what changed is left for the next picture shown.
void WebPlatform::PresentBuffer(RasterOp op, int32_t clientWidth, int32_t clientHeight) {
    const FrameBuffer& frame = BackBuffer();
    if (clientWidth <= 0 || clientHeight <= 0) {
        return;
    }
    // Any operation but a copy sends null pixels with the sizes and drops the record of changes,
    // so a later copy is not measured against a picture shown before it.
    if (op != RASTER_COPY) {
        changes.Forget();
        glomper_present(nullptr, frame.width, frame.height, clientWidth, clientHeight, nullptr, -1);
        return;
    }
    const std::optional<std::vector<Area>> changed = changes.Take(frame);
    // A count of -1 with a null pointer means there is no list of areas, which differs from 0, a
    // list with nothing in it.
    glomper_present(reinterpret_cast<const uint8_t*>(frame.pixels.data()), frame.width,
                    frame.height, clientWidth, clientHeight, changed ? changed->data() : nullptr,
                    changed ? static_cast<int32_t>(changed->size()) : -1);
}

uint32_t WebPlatform::OpenMusic(const char* file) {
    return glomper_open_music(file);
}

void WebPlatform::PlayMusicDevice(uint32_t deviceId) {
    glomper_play_music(deviceId);
}

void WebPlatform::CloseMusic(uint32_t deviceId) {
    glomper_close_music(deviceId);
}

void WebPlatform::PlayWave(const char* file) {
    glomper_play_effect(file);
}

void WebPlatform::ShowVersionBox() {
    // The string is a temporary, so its characters last only until this call returns.
    glomper_show_version_box(VersionText(TEXT_TARGET_WEB).c_str());
}

void WebPlatform::ShowAboutBox() {
    glomper_show_about_box(AboutHeading(TEXT_TARGET_WEB).c_str());
}

TableRead WebPlatform::ReadHighScoreTable() {
    size_t length = 0;
    int32_t failed = 0;
    uint8_t* found = glomper_read_table(&length, &failed);
    if (found == nullptr) {
        return {TABLE_READ_NONE, {}, {}};
    }
    // One buffer serves both outcomes: the failed flag says whether it holds the reason or the
    // table's bytes.
    TableRead read{failed != 0 ? TABLE_READ_FAILED : TABLE_READ_DONE, {}, {}};
    if (failed != 0) {
        read.reason.assign(reinterpret_cast<const char*>(found), length);
    } else {
        read.bytes.assign(found, found + length);
    }
    std::free(found);
    return read;
}

TableKeep WebPlatform::KeepHighScoreTable(std::span<const uint8_t, HIGH_SCORE_FILE_SIZE> bytes) {
    char* reason = glomper_keep_table(bytes.data(), bytes.size());
    if (reason == nullptr) {
        return {true, {}, {}};
    }
    TableKeep keep{false, reason, {}};
    std::free(reason);
    return keep;
}

std::vector<uint8_t> WebPlatform::ReadRowReplays() {
    size_t length = 0;
    uint8_t* found = glomper_read_row_replays(&length);
    if (found == nullptr) {
        return {};
    }
    std::vector<uint8_t> bytes(found, found + length);
    std::free(found);
    return bytes;
}

void WebPlatform::KeepRowReplays(std::span<const uint8_t> bytes) {
    glomper_keep_row_replays(bytes.data(), bytes.size());
}

void WebPlatform::TellProblem(std::string_view message) {
    // The length goes along because a string_view need not end in a null.
    glomper_tell_problem(message.data(), message.size());
}

} // namespace glomper
