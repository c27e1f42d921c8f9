#pragma once

#include "bytes.h"
#include "canvas.h"
#include "palette.h"

#include <array>
#include <optional>
#include <span>

struct IndexedBitmap {
    Canvas pixels;
    std::array<Rgb, PAL_SHEET_COUNT> palette;
};

// Colours as RGBQUAD entries: blue, green, red and a zero byte.
void PutRgbQuads(Bytes& out, std::span<const Rgb> colours);

// A Windows bitmap file: file header, 40-byte info header, 256-entry palette, BI_RLE8 pixels.
Bytes EncodeBmp(const IndexedBitmap& bitmap);

// Reads back what EncodeBmp writes; empty if any header field differs from that form.
std::optional<IndexedBitmap> DecodeBmp(std::span<const std::uint8_t> file);
