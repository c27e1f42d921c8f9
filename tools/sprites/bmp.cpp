/*
 * Converts between a palette picture and a compressed bitmap file held in memory. EncodeBmp writes
 * fixed-size headers, the palette and the RLE8 data in that order; DecodeBmp accepts just that
 * layout and reads fields at fixed offsets, so a change to one needs the same change in the other.
 */
#include "bmp.h"

#include "rle8.h"

#include <cstddef>
#include <utility>

namespace {

constexpr std::uint32_t FILE_HEADER_SIZE = 14;
constexpr std::uint32_t INFO_HEADER_SIZE = 40;
constexpr std::uint32_t PALETTE_SIZE = 4 * PAL_SHEET_COUNT;
constexpr std::uint32_t PIXELS_OFFSET = FILE_HEADER_SIZE + INFO_HEADER_SIZE + PALETTE_SIZE;
constexpr unsigned BITS_PER_PIXEL = 8;
constexpr std::uint32_t BI_RLE8 = 1;
constexpr std::uint32_t PIXELS_PER_METRE = 2835;
// The shift binds before the OR, giving 0x4D42; stored low byte first it reads BM.
constexpr unsigned SIGNATURE = 'B' | 'M' << 8;

} // namespace

void PutRgbQuads(Bytes& out, std::span<const Rgb> colours) {
    for (const Rgb& colour : colours) {
        PutU8(out, colour.blue);
        PutU8(out, colour.green);
        PutU8(out, colour.red);
        PutU8(out, 0);
    }
}

Bytes EncodeBmp(const IndexedBitmap& bitmap) {
    // Compressed first because both headers need the resulting size.
    const Bytes pixels = EncodeRle8(bitmap.pixels);
    const auto pixelsSize = static_cast<std::uint32_t>(pixels.size());
    Bytes file;
    PutU16(file, SIGNATURE);
    PutU32(file, PIXELS_OFFSET + pixelsSize);
    PutU32(file, 0);
    PutU32(file, PIXELS_OFFSET);

    PutU32(file, INFO_HEADER_SIZE);
    PutU32(file, static_cast<std::uint32_t>(bitmap.pixels.width));
    // A positive height stores the rows bottom-up.
    PutU32(file, static_cast<std::uint32_t>(bitmap.pixels.height));
    PutU16(file, 1);
    PutU16(file, BITS_PER_PIXEL);
    PutU32(file, BI_RLE8);
    PutU32(file, pixelsSize);
    PutU32(file, PIXELS_PER_METRE);
    PutU32(file, PIXELS_PER_METRE);
    // The number of palette entries in use; the zero after it declares all of them important.
    PutU32(file, PAL_SHEET_COUNT);
    PutU32(file, 0);

    PutRgbQuads(file, bitmap.palette);
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

std::optional<IndexedBitmap> DecodeBmp(std::span<const std::uint8_t> file) {
    // The length test must come first: it keeps the field and palette reads in bounds and the
    // subtraction of PIXELS_OFFSET from going below zero.
    if (file.size() < PIXELS_OFFSET || GetU16(file, 0) != SIGNATURE ||
        GetU32(file, 2) != file.size() || GetU32(file, 10) != PIXELS_OFFSET ||
        GetU32(file, 14) != INFO_HEADER_SIZE || GetU16(file, 26) != 1 ||
        GetU16(file, 28) != BITS_PER_PIXEL || GetU32(file, 30) != BI_RLE8 ||
        GetU32(file, 34) != file.size() - PIXELS_OFFSET || GetU32(file, 46) != PAL_SHEET_COUNT) {
        return std::nullopt;
    }
    IndexedBitmap bitmap{};
    for (std::size_t index = 0; index < bitmap.palette.size(); ++index) {
        const std::size_t at = FILE_HEADER_SIZE + INFO_HEADER_SIZE + 4 * index;
        // Entries are stored blue first, so the bytes are taken in reverse to build red, green,
        // blue.
        bitmap.palette[index] = {file[at + 2], file[at + 1], file[at]};
    }
    const auto width = static_cast<int>(GetU32(file, 18));
    const auto height = static_cast<int>(GetU32(file, 22));
    std::optional<Canvas> pixels = DecodeRle8(file.subspan(PIXELS_OFFSET), width, height);
    // Pixel data that cannot be decoded fails the whole file, so no partly filled bitmap is
    // returned.
    if (!pixels) {
        return std::nullopt;
    }
    bitmap.pixels = std::move(*pixels);
    return bitmap;
}
