#pragma once

#include "bytes.h"
#include "canvas.h"

#include <optional>
#include <span>

// Run-length coding of an 8-bit bitmap, bottom row first: runs of a repeated index as (count,
// index), stretches of differing indices in absolute mode, an end of line after every row and
// an end of bitmap after the last.
Bytes EncodeRle8(const Canvas& canvas);

// Empty if the data is malformed or does not fit a width by height picture. Deltas are refused,
// as the encoder never writes them.
std::optional<Canvas> DecodeRle8(std::span<const std::uint8_t> data, int width, int height);
