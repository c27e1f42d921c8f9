#pragma once

#include <string>

#include "headless/frame_buffer.h"

namespace glomper {

// Writes a picture as PNG (a name ending in .png) or binary PPM (.ppm). Returns false and
// says why in `error`.
bool WriteImageFile(const std::string& path, const FrameBuffer& frame, std::string& error);

} // namespace glomper
