#include "headless/headless_platform.h"

#include <cstdio>
#include <filesystem>

#include "core/gfx/back_buffer.h"
#include "core/gfx/colours.h"
#include "core/gfx/tiles.h"
#include "headless/bitmap_file.h"
#include "headless/embedded_atlas.h"
#include "headless/wave_length.h"

namespace glomper {
HeadlessPlatform::HeadlessPlatform()
    : backBuffer(MakeFrameBuffer(BACK_BUFFER_WIDTH, BACK_BUFFER_HEIGHT)) {}

void HeadlessPlatform::SleepMs(uint32_t ms) {
    clock += ms;
    events.push_back({EVENT_SLEEP, "", "", false, ms});
}

void HeadlessPlatform::InitGraphics(int32_t width, int32_t height) {
    std::string error;
    if (!DecodeBitmap(EmbeddedAtlas(), atlas, error)) {
        // The game runs on with black tiles, as it would with a missing resource.
        std::fprintf(stderr, "sprite atlas: %s\n", error.c_str());
        atlas = MakeFrameBuffer(TILE_SIZE * ATLAS_COLUMNS, TILE_SIZE * ATLAS_ROWS);
    }
    backBuffer = MakeFrameBuffer(width, height);
}

bool HeadlessPlatform::CopyTile(int32_t srcX, int32_t srcY, int32_t x, int32_t y) {
    if (recordTiles) {
        tileCopies.push_back({srcX, srcY, x, y});
    }
    CopySquare(atlas, srcX, srcY, backBuffer, x, y, TILE_SIZE);
    return true;
}

void HeadlessPlatform::FillBlack(int32_t x, int32_t y, int32_t width, int32_t height) {
    FillRect(backBuffer, x, y, width, height, 0);
}

void HeadlessPlatform::PutPixel(int32_t x, int32_t y, uint32_t rgb) {
    SetPixelRgb(backBuffer, x, y, rgb);
}

void HeadlessPlatform::WriteText(int32_t x, int32_t y, std::string_view text) {
    texts.push_back({x, y, std::string(text)});
    textRenderer.Draw(backBuffer, x, y, text, COLOUR_WHITE);
}

void HeadlessPlatform::PresentBuffer(RasterOp op, int32_t, int32_t) {
    events.push_back({EVENT_PRESENT, op == RASTER_COPY ? "copy" : "black", "", false, 0});
}

uint32_t HeadlessPlatform::OpenMusic(const char* file) {
    events.push_back({EVENT_MUSIC, file, "open", false, 0});
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return 0;
    }
    openMusic[nextDeviceId] = file;
    return nextDeviceId++;
}

void HeadlessPlatform::PlayMusicDevice(uint32_t deviceId) {
    events.push_back({EVENT_MUSIC, openMusic[deviceId], "play", false, 0});
}

void HeadlessPlatform::CloseMusic(uint32_t deviceId) {
    const std::string file = openMusic[deviceId];
    events.push_back({EVENT_MUSIC, file, "stop", false, 0});
    events.push_back({EVENT_MUSIC, file, "close", false, 0});
    openMusic.erase(deviceId);
}

void HeadlessPlatform::PlayWave(const char* file, bool synchronous) {
    events.push_back({EVENT_EFFECT, file, "", synchronous, 0});
    if (synchronous) {
        clock += WaveLengthMs(file);
    }
}

std::string HeadlessPlatform::AskHighScoreName(std::string_view shown) {
    RecordDialog("IDD_HIGHSCORE");
    std::string typed = pendingName ? *pendingName : std::string(shown);
    pendingName.reset();
    return typed;
}

void HeadlessPlatform::RecordDialog(const char* name) {
    events.push_back({EVENT_DIALOG, name, "", false, 0});
}

} // namespace glomper
