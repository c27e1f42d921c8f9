/*
 * Decodes an 8-bit palette BMP, plain or RLE8, into an RGB frame buffer. DecodeBitmap checks the
 * headers, builds the palette and allocates the picture, then gives one of two decoders the bytes
 * from the pixel offset on. Both write through Decoder, which holds the position and turns palette
 * indexes into colours.
 */
#include "render/bitmap_file.h"

#include <array>

namespace glomper {
namespace {

constexpr uint32_t BI_RGB_CODE = 0;
constexpr uint32_t BI_RLE8_CODE = 1;
constexpr size_t FILE_HEADER_SIZE = 14;
constexpr size_t INFO_HEADER_SIZE = 40;

// Little-endian and unchecked: the caller makes sure that at + 1 lies inside the bytes.
uint32_t Read16(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8;
}

uint32_t Read32(std::span<const uint8_t> bytes, size_t at) {
    return Read16(bytes, at) | Read16(bytes, at + 2) << 16;
}

struct Decoder {
    FrameBuffer& picture;
    const std::array<uint32_t, 256>& palette;
    int32_t x = 0;
    int32_t row = 0; // counted from the bottom, as the file stores rows

    void Put(uint8_t index) {
        // The row is flipped because the frame counts from the top: in a picture 10 high, row 0 is
        // written at y 9.
        SetPixelRgb(picture, x, picture.height - 1 - row, palette[index]);
        ++x;
    }
};

// Reads byte pairs. A count above 0 repeats the value; a count of 0 makes the value a code: 0 ends
// the row, 1 ends the bitmap, 2 moves the position by the next two bytes, and 3 or more announces
// that many literal indexes. Data that runs out before code 1 is an error, though pixels already
// drawn stay.
bool DecodeRle8(std::span<const uint8_t> data, Decoder& decoder, std::string& error) {
    size_t at = 0;
    while (at + 1 < data.size()) {
        const uint8_t count = data[at];
        const uint8_t value = data[at + 1];
        at += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i) {
                decoder.Put(value);
            }
        } else if (value == 0) {
            decoder.x = 0;
            ++decoder.row;
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            if (at + 1 >= data.size()) {
                break;
            }
            decoder.x += data[at];
            decoder.row += data[at + 1];
            at += 2;
        } else {
            if (at + value > data.size()) {
                break;
            }
            for (int i = 0; i < value; ++i) {
                decoder.Put(data[at + static_cast<size_t>(i)]);
            }
            // Literal runs are padded to an even length: 3 indexes take 4 bytes.
            at += value + (value & 1u);
        }
    }
    error = "run-length data ends without an end-of-bitmap mark";
    return false;
}

bool DecodePlain(std::span<const uint8_t> data, Decoder& decoder, std::string& error) {
    // Rows are padded to a multiple of 4 bytes: a width of 5 gives 8.
    const size_t stride = (static_cast<size_t>(decoder.picture.width) + 3) & ~size_t{3};
    if (data.size() < stride * static_cast<size_t>(decoder.picture.height)) {
        error = "pixel data is shorter than the picture";
        return false;
    }
    for (decoder.row = 0; decoder.row < decoder.picture.height; ++decoder.row) {
        decoder.x = 0;
        for (int32_t i = 0; i < decoder.picture.width; ++i) {
            decoder.Put(data[stride * static_cast<size_t>(decoder.row) + static_cast<size_t>(i)]);
        }
    }
    return true;
}

} // namespace

bool DecodeBitmap(std::span<const uint8_t> bytes, FrameBuffer& picture, std::string& error) {
    if (bytes.size() < FILE_HEADER_SIZE + INFO_HEADER_SIZE || bytes[0] != 'B' || bytes[1] != 'M') {
        error = "not a bitmap file";
        return false;
    }
    const uint32_t dataOffset = Read32(bytes, 10);
    const uint32_t headerSize = Read32(bytes, 14);
    // Read as signed, so a top-down bitmap, which has a negative height, fails the test below.
    const auto width = static_cast<int32_t>(Read32(bytes, 18));
    const auto height = static_cast<int32_t>(Read32(bytes, 22));
    const uint32_t bitCount = Read16(bytes, 28);
    const uint32_t compression = Read32(bytes, 30);
    uint32_t colours = Read32(bytes, 46);
    if (headerSize < INFO_HEADER_SIZE || bitCount != 8 || width <= 0 || height <= 0 ||
        width > 4096 || height > 4096) {
        error = "only bottom-up 8-bit bitmaps are read";
        return false;
    }
    if (compression != BI_RGB_CODE && compression != BI_RLE8_CODE) {
        error = "unknown compression";
        return false;
    }
    // Zero stands for the full 256 entries.
    colours = colours == 0 ? 256 : colours;
    const size_t paletteAt = FILE_HEADER_SIZE + headerSize;
    if (colours > 256 || paletteAt + 4 * colours > bytes.size() || dataOffset > bytes.size()) {
        error = "palette or pixel data lies beyond the end of the file";
        return false;
    }
    // Entries beyond `colours` stay 0, so an index past the file's palette draws black.
    std::array<uint32_t, 256> palette{};
    for (uint32_t i = 0; i < colours; ++i) {
        const size_t at = paletteAt + 4 * i;
        // Entries are stored as blue, green, red and a fourth byte that is ignored, and become
        // 0xRRGGBB.
        palette[i] = static_cast<uint32_t>(bytes[at + 2]) << 16 |
                     static_cast<uint32_t>(bytes[at + 1]) << 8 | bytes[at];
    }
    // Replaced only after the header checks, so those failures leave the caller's picture as it
    // was.
    picture = MakeFrameBuffer(width, height);
    Decoder decoder{picture, palette};
    const std::span<const uint8_t> data = bytes.subspan(dataOffset);
    return compression == BI_RLE8_CODE ? DecodeRle8(data, decoder, error)
                                       : DecodePlain(data, decoder, error);
}

} // namespace glomper
