/*
 * Turns a glyph sheet into its file bytes and back, packing each row of ink to one bit a pixel.
 * Both directions go through the glyphs in code order and share the row size and signed-byte
 * helpers, so a change to the layout has to be made in both. The encoder checks a value before it
 * narrows it; the parser checks how many bytes remain before it reads them.
 */
#include "render/glyph_sheet.h"

#include <algorithm>
#include <string_view>

namespace glomper {
namespace {

constexpr std::string_view MAGIC = "GLYPHS1\n";

// Rounds up to whole bytes: width 8 takes 1 byte, width 9 takes 2 and width 0 takes none.
size_t RowBytes(int32_t width) {
    return (static_cast<size_t>(width) + 7) / 8;
}

bool FitsSignedByte(int32_t value) {
    return value >= INT8_MIN && value <= INT8_MAX;
}

uint8_t SignedByte(int32_t value) {
    return static_cast<uint8_t>(static_cast<int8_t>(value));
}

int32_t SignedValue(uint8_t byte) {
    return static_cast<int8_t>(byte);
}

} // namespace

// On failure `bytes` keeps whatever was written before the bad value, so it is a usable file only
// when this returns true.
bool EncodeGlyphSheet(const GlyphSheet& sheet, std::vector<uint8_t>& bytes, std::string& error) {
    bytes.assign(MAGIC.begin(), MAGIC.end());
    if (!FitsSignedByte(sheet.ascent)) {
        error = "the ascent does not fit a byte";
        return false;
    }
    bytes.push_back(SignedByte(sheet.ascent));
    for (size_t code = 0; code < sheet.glyphs.size(); ++code) {
        const Glyph& g = sheet.glyphs[code];
        // The size limits are tested before the product, which therefore stays at or below 64 * 64
        // and cannot overflow.
        const bool fits =
            FitsSignedByte(g.left) && FitsSignedByte(g.top) && FitsSignedByte(g.advance) &&
            g.width >= 0 && g.width <= GLYPH_SIZE_LIMIT && g.rows >= 0 &&
            g.rows <= GLYPH_SIZE_LIMIT && g.ink.size() == static_cast<size_t>(g.width * g.rows);
        if (!fits) {
            error = "glyph " + std::to_string(code) + " does not fit the sheet";
            return false;
        }
        bytes.insert(bytes.end(), {SignedByte(g.left), SignedByte(g.top), SignedByte(g.advance),
                                   static_cast<uint8_t>(g.width), static_cast<uint8_t>(g.rows)});
        for (int32_t r = 0; r < g.rows; ++r) {
            std::vector<uint8_t> row(RowBytes(g.width), 0);
            for (int32_t c = 0; c < g.width; ++c) {
                if (g.ink[static_cast<size_t>(r * g.width + c)] != 0) {
                    // Column 10 goes to byte 1 as 0x80 >> 2 = 0x20. Any non-zero ink becomes one
                    // set bit, so it reads back as 1.
                    row[static_cast<size_t>(c / 8)] |= static_cast<uint8_t>(0x80u >> (c % 8));
                }
            }
            bytes.insert(bytes.end(), row.begin(), row.end());
        }
    }
    return true;
}

bool ParseGlyphSheet(std::span<const uint8_t> bytes, GlyphSheet& sheet, std::string& error) {
    if (bytes.size() < MAGIC.size() + 1 || !std::equal(MAGIC.begin(), MAGIC.end(), bytes.begin())) {
        error = "not a glyph sheet";
        return false;
    }
    GlyphSheet parsed;
    size_t at = MAGIC.size();
    parsed.ascent = SignedValue(bytes[at++]);
    for (size_t code = 0; code < parsed.glyphs.size(); ++code) {
        const std::string where = "glyph " + std::to_string(code);
        // `at` never passes the end, so this unsigned subtraction cannot wrap.
        if (bytes.size() - at < 5) {
            error = "the sheet ends before " + where;
            return false;
        }
        Glyph& g = parsed.glyphs[code];
        g.left = SignedValue(bytes[at]);
        g.top = SignedValue(bytes[at + 1]);
        g.advance = SignedValue(bytes[at + 2]);
        g.width = bytes[at + 3];
        g.rows = bytes[at + 4];
        at += 5;
        if (g.width > GLYPH_SIZE_LIMIT || g.rows > GLYPH_SIZE_LIMIT) {
            error = where + " is larger than a glyph can be";
            return false;
        }
        const size_t rowBytes = RowBytes(g.width);
        if (bytes.size() - at < rowBytes * static_cast<size_t>(g.rows)) {
            error = "the sheet ends inside " + where;
            return false;
        }
        g.ink.resize(static_cast<size_t>(g.width * g.rows));
        for (int32_t r = 0; r < g.rows; ++r, at += rowBytes) {
            for (int32_t c = 0; c < g.width; ++c) {
                g.ink[static_cast<size_t>(r * g.width + c)] =
                    bytes[at + static_cast<size_t>(c / 8)] >> (7 - c % 8) & 1u;
            }
        }
    }
    if (at != bytes.size()) {
        error = "bytes follow the last glyph";
        return false;
    }
    // The caller's sheet is replaced only once the whole file has passed; a failure leaves it as
    // it was.
    sheet = std::move(parsed);
    return true;
}

} // namespace glomper
