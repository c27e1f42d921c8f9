/*
 * Turns a font file into a sheet of glyphs with FreeType. Each byte value is mapped to its
 * character through WINDOWS_1252, rendered at one bit per pixel and unpacked into one ink element
 * per pixel. The sheet is filled in place, so after a false return it may be partly written.
 */
#include "rasterise.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "front/windows_1252.h"

namespace glyphs {
namespace {

// Frees the library (and with it the face) on every way out.
struct Library {
    FT_Library handle = nullptr;
    ~Library() {
        if (handle != nullptr) {
            FT_Done_FreeType(handle);
        }
    }
};

} // namespace

bool RasteriseSheet(const std::string& fontPath, glomper::GlyphSheet& sheet, std::string& error) {
    Library library;
    if (FT_Init_FreeType(&library.handle) != 0) {
        error = "cannot start FreeType";
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library.handle, fontPath.c_str(), 0, &face) != 0) {
        error = "cannot open the font " + fontPath;
        return false;
    }
    // A width of 0 makes FreeType use the height for both.
    if (FT_Set_Pixel_Sizes(face, 0, PIXEL_HEIGHT) != 0) {
        error = "the font has no size of " + std::to_string(PIXEL_HEIGHT) + " pixels";
        return false;
    }
    // FreeType's metrics count 64ths of a pixel: 832 >> 6 is 13.
    sheet.ascent = static_cast<int32_t>(face->size->metrics.ascender >> 6);
    for (size_t code = 0; code < sheet.glyphs.size(); ++code) {
        glomper::Glyph& glyph = sheet.glyphs[code];
        // Cleared first, so that a glyph skipped below keeps nothing from an earlier use of the
        // sheet.
        glyph = {};
        const FT_ULong character = glomper::WINDOWS_1252[code];
        if (FT_Load_Char(face, character, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
            continue; // nothing drawn and no advance, as for a glyph that cannot be loaded
        }
        const FT_GlyphSlot slot = face->glyph;
        // A glyph without rows, such as a space, has no pixels to unpack, so its mode does not
        // matter.
        if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO && slot->bitmap.rows != 0) {
            error = "glyph " + std::to_string(code) + " did not render as an aliased bitmap";
            return false;
        }
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.advance = static_cast<int32_t>(slot->advance.x >> 6);
        glyph.width = static_cast<int32_t>(slot->bitmap.width);
        glyph.rows = static_cast<int32_t>(slot->bitmap.rows);
        glyph.ink.resize(static_cast<size_t>(glyph.width * glyph.rows));
        for (int32_t r = 0; r < glyph.rows; ++r) {
            // Rows lie pitch bytes apart, which can be more than the width needs.
            const uint8_t* line = slot->bitmap.buffer + r * slot->bitmap.pitch;
            for (int32_t c = 0; c < glyph.width; ++c) {
                // The leftmost pixel is the highest bit: column 10 is byte 1, shifted right by 5.
                glyph.ink[static_cast<size_t>(r * glyph.width + c)] =
                    (line[c / 8] >> (7 - c % 8)) & 1u;
            }
        }
    }
    return true;
}

} // namespace glyphs
