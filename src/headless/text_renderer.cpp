/*
 * Rasterises text with FreeType into a frame buffer. The constructor loads one face and sets
 * `loaded`; Draw does nothing without it, and otherwise fetches each byte's glyph from a cache of
 * 256 slots that GlyphOf fills on first use. When built without GLOMPER_HAVE_FREETYPE, `loaded`
 * stays false.
 */
#include "headless/text_renderer.h"

#include <cstdlib>

#ifdef GLOMPER_HAVE_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

namespace glomper {
namespace {

constexpr int32_t PIXEL_HEIGHT = 13;

// Debian's font packages put the face here; GLOMPER_FONT names another.
constexpr const char* FONT_PATHS[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
};

} // namespace

TextRenderer::TextRenderer() {
    LoadFont();
}

TextRenderer::~TextRenderer() {
#ifdef GLOMPER_HAVE_FREETYPE
    // The face goes before its library: FT_Done_FreeType destroys the faces still open in it, so
    // the other order would release the face twice.
    if (face != nullptr) {
        FT_Done_Face(static_cast<FT_Face>(face));
    }
    if (library != nullptr) {
        FT_Done_FreeType(static_cast<FT_Library>(library));
    }
#endif
}

void TextRenderer::LoadFont() {
#ifdef GLOMPER_HAVE_FREETYPE
    FT_Library ftLibrary = nullptr;
    if (FT_Init_FreeType(&ftLibrary) != 0) {
        return;
    }
    // Stored before a face is found, so the destructor releases the library even when no font
    // opens.
    library = ftLibrary;
    FT_Face ftFace = nullptr;
    const char* chosen = std::getenv("GLOMPER_FONT");
    // A GLOMPER_FONT that cannot be opened falls back to the built-in paths.
    if (chosen == nullptr || FT_New_Face(ftLibrary, chosen, 0, &ftFace) != 0) {
        for (const char* path : FONT_PATHS) {
            if (FT_New_Face(ftLibrary, path, 0, &ftFace) == 0) {
                break;
            }
            ftFace = nullptr;
        }
    }
    if (ftFace == nullptr) {
        return;
    }
    face = ftFace;
    FT_Set_Pixel_Sizes(ftFace, 0, PIXEL_HEIGHT);
    // FreeType gives this metric in 1/64 pixel: 832 >> 6 is 13.
    ascent = static_cast<int32_t>(ftFace->size->metrics.ascender >> 6);
    loaded = true;
#endif
}

const TextRenderer::Glyph& TextRenderer::GlyphOf(uint8_t code) {
    std::unique_ptr<Glyph>& slot = glyphs[code];
    if (slot) {
        return *slot;
    }
    // The slot is filled before loading, so a glyph that fails to load stays blank with no advance
    // and is not tried again.
    slot = std::make_unique<Glyph>();
#ifdef GLOMPER_HAVE_FREETYPE
    // Bytes are taken as Latin-1, the first page of the game's ANSI code page.
    auto ftFace = static_cast<FT_Face>(face);
    if (FT_Load_Char(ftFace, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0) {
        const FT_GlyphSlot g = ftFace->glyph;
        slot->left = g->bitmap_left;
        slot->top = g->bitmap_top;
        slot->advance = static_cast<int32_t>(g->advance.x >> 6);
        slot->width = static_cast<int32_t>(g->bitmap.width);
        slot->rows = static_cast<int32_t>(g->bitmap.rows);
        slot->ink.resize(static_cast<size_t>(slot->width * slot->rows));
        for (int32_t r = 0; r < slot->rows; ++r) {
            const uint8_t* line = g->bitmap.buffer + r * g->bitmap.pitch;
            for (int32_t c = 0; c < slot->width; ++c) {
                // Mono bitmaps pack eight pixels a byte, leftmost in the highest bit: column 10 is
                // bit 5 of byte 1.
                slot->ink[static_cast<size_t>(r * slot->width + c)] =
                    (line[c / 8] >> (7 - c % 8)) & 1u;
            }
        }
    }
#endif
    return *slot;
}

void TextRenderer::Draw(FrameBuffer& frame, int32_t x, int32_t y, std::string_view text,
                        uint32_t rgb) {
    if (!loaded) {
        return;
    }
    int32_t penX = x;
    // `y` is the top of the text line. A glyph's `top` counts upwards from the baseline, hence the
    // subtraction below: with a baseline of 22 and a top of 9, the first row lands on 13.
    const int32_t baseline = y + ascent;
    for (const char c : text) {
        const Glyph& glyph = GlyphOf(static_cast<uint8_t>(c));
        for (int32_t r = 0; r < glyph.rows; ++r) {
            for (int32_t col = 0; col < glyph.width; ++col) {
                if (glyph.ink[static_cast<size_t>(r * glyph.width + col)] != 0) {
                    SetPixelRgb(frame, penX + glyph.left + col, baseline - glyph.top + r, rgb);
                }
            }
        }
        penX += glyph.advance;
    }
}

} // namespace glomper
