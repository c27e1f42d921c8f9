/*
 * Draws the game into a back buffer in memory. InitGraphics decodes the embedded atlas and glyph
 * sheet and makes the buffer; the drawing calls then pass their work to the frame buffer functions
 * and the text painter, which clip it to the picture.
 */
#include "render/software_platform.h"

#include <cstdio>
#include <string>

#include "core/gfx/colours.h"
#include "core/gfx/presentation.h"
#include "core/gfx/tiles.h"
#include "render/bitmap_file.h"
#include "render/embedded_files.h"
#include "render/glyph_sheet.h"

namespace glomper {

// Until InitGraphics runs the atlas is empty and the text painter blank, so tiles and text leave
// this buffer unchanged.
SoftwarePlatform::SoftwarePlatform()
    : backBuffer(MakeFrameBuffer(BACK_BUFFER_WIDTH, BACK_BUFFER_HEIGHT)) {}

void SoftwarePlatform::InitGraphics(int32_t width, int32_t height) {
    std::string error;
    if (!DecodeBitmap(EmbeddedAtlas(), atlas, error)) {
        // The game runs on with black tiles, as it would with a missing resource.
        std::fprintf(stderr, "sprite atlas: %s\n", error.c_str());
        // Full atlas size, so tile copies still paint black over what was there; an empty atlas
        // would clip them away.
        atlas = MakeFrameBuffer(TILE_SIZE * ATLAS_COLUMNS, TILE_SIZE * ATLAS_ROWS);
    }
    GlyphSheet sheet;
    if (ParseGlyphSheet(EmbeddedGlyphSheet(), sheet, error)) {
        textPainter = TextPainter(sheet);
    } else {
        // The game runs on without text, as it would without a font.
        std::fprintf(stderr, "glyph sheet: %s\n", error.c_str());
        // Replaces any painter left from an earlier call.
        textPainter = TextPainter();
    }
    // The pixels are replaced here, so pointers into the earlier buffer no longer hold.
    backBuffer = MakeFrameBuffer(width, height);
}

void SoftwarePlatform::CopyTile(int32_t srcX, int32_t srcY, int32_t x, int32_t y) {
    CopySquare(atlas, srcX, srcY, backBuffer, x, y, TILE_SIZE);
}

void SoftwarePlatform::FillBlack(int32_t x, int32_t y, int32_t width, int32_t height) {
    FillRect(backBuffer, x, y, width, height, COLOUR_BLACK);
}

void SoftwarePlatform::PutPixel(int32_t x, int32_t y, uint32_t rgb) {
    SetPixelRgb(backBuffer, x, y, rgb);
}

void SoftwarePlatform::WriteText(int32_t x, int32_t y, std::string_view text) {
    textPainter.Draw(backBuffer, x, y, text, COLOUR_WHITE);
}

} // namespace glomper
