/*
 * Draws the player as icon pictures and packs one of them into an icon file held in memory.
 * EncodeIcon appends the headers, 16 palette entries, the colour rows and the mask rows in that
 * order, and the sizes and offset in the headers are computed beforehand from the constants, so a
 * change to the layout must be made in both places.
 */
#include "icon.h"

#include "bmp.h"
#include "player.h"

#include <span>

namespace {

constexpr std::uint32_t INFO_HEADER_SIZE = 40;
// The 6-byte directory and its single 16-byte entry; the image follows at once, so this is also
// its offset in the file.
constexpr std::uint32_t ICON_DIRECTORY_SIZE = 6 + 16;
constexpr unsigned BITS_PER_PIXEL = 4;
constexpr unsigned ICON_TYPE = 1;

// Rows of both bitmaps are padded to whole 32-bit words.
constexpr std::uint32_t COLOUR_ROW_SIZE = (ICON_SIZE * BITS_PER_PIXEL + 31) / 32 * 4;
constexpr std::uint32_t MASK_ROW_SIZE = (ICON_SIZE + 31) / 32 * 4;
constexpr std::uint32_t BITMAPS_SIZE = (COLOUR_ROW_SIZE + MASK_ROW_SIZE) * ICON_SIZE;
// 40 + 64 + 640 = 744 bytes, where 640 is 32 rows of 16 colour bytes and 4 mask bytes.
constexpr std::uint32_t IMAGE_SIZE = INFO_HEADER_SIZE + 4 * PAL_ICON_COUNT + BITMAPS_SIZE;

void PutHeaders(Bytes& file) {
    PutU16(file, 0);
    PutU16(file, ICON_TYPE);
    PutU16(file, 1);

    PutU8(file, ICON_SIZE);
    PutU8(file, ICON_SIZE);
    PutU8(file, PAL_ICON_COUNT);
    PutU8(file, 0);
    PutU16(file, 1);
    PutU16(file, BITS_PER_PIXEL);
    PutU32(file, IMAGE_SIZE);
    PutU32(file, ICON_DIRECTORY_SIZE);

    PutU32(file, INFO_HEADER_SIZE);
    PutU32(file, ICON_SIZE);
    // The height counts the colour bitmap and the mask stacked.
    PutU32(file, 2 * ICON_SIZE);
    PutU16(file, 1);
    PutU16(file, BITS_PER_PIXEL);
    PutU32(file, 0);
    PutU32(file, BITMAPS_SIZE);
    PutU32(file, 0);
    PutU32(file, 0);
    // Zero colours used means the full 16 that 4 bits allow, which matches PAL_ICON_COUNT.
    PutU32(file, 0);
    PutU32(file, 0);
}

} // namespace

Canvas DrawIcon(int size) {
    Canvas picture = MakeCanvas(size, size, PAL_BLACK);
    DrawPlayer(picture, 0, 0, size, FACING_RIGHT, MOUTH_HALF);
    return picture;
}

Canvas DrawMaskableIcon() {
    // A circle of 60 % of the square lies well inside the safe circle of 80 %.
    constexpr int PLAYER_SIZE = MASKABLE_ICON_SIZE * 3 / 5;
    // The player is 307 pixels wide, so the odd pixel left over falls on the right and bottom: 102
    // before it, 103 after.
    constexpr int MARGIN = (MASKABLE_ICON_SIZE - PLAYER_SIZE) / 2;
    Canvas picture = MakeCanvas(MASKABLE_ICON_SIZE, MASKABLE_ICON_SIZE, PAL_BLACK);
    DrawPlayer(picture, MARGIN, MARGIN, PLAYER_SIZE, FACING_RIGHT, MOUTH_HALF);
    return picture;
}

bool IsTransparent(std::uint8_t index) {
    return index == ICON_CLEAR;
}

Bytes EncodeIcon(const Canvas& picture, const std::array<Rgb, PAL_SHEET_COUNT>& palette) {
    Bytes file;
    PutHeaders(file);
    PutRgbQuads(file, std::span(palette).first<PAL_ICON_COUNT>());
    // Bitmap rows are stored from the bottom up. The left pixel takes the high four bits, so
    // indices 2 and 4 give 0x24; an index of 16 or more would not fit.
    for (int y = ICON_SIZE - 1; y >= 0; --y) {
        for (int x = 0; x < ICON_SIZE; x += 2) {
            PutU8(file,
                  static_cast<unsigned>(PixelAt(picture, x, y) << 4 | PixelAt(picture, x + 1, y)));
        }
    }
    // A set bit marks a transparent pixel, with the leftmost pixel in the highest bit. Four bytes
    // fill a row exactly, so no padding is written.
    for (int y = ICON_SIZE - 1; y >= 0; --y) {
        for (int x = 0; x < ICON_SIZE; x += 8) {
            unsigned bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                bits = bits << 1 | (IsTransparent(PixelAt(picture, x + bit, y)) ? 1u : 0u);
            }
            PutU8(file, bits);
        }
    }
    return file;
}
