#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "render/frame_buffer.h"

namespace glomper {

// Decodes an 8-bit palette BMP, plain or run-length encoded (BI_RLE8), as the platform's
// bitmap loader would. Returns false and says why in `error` for a file it cannot read.
bool DecodeBitmap(std::span<const uint8_t> bytes, FrameBuffer& picture, std::string& error);

} // namespace glomper
