#pragma once

#include <string>
#include <string_view>

#include "render/frame_buffer.h"

namespace glomper {

// Whether a name ends in .png or .ppm, the two formats written.
bool IsImageFileName(std::string_view path);

// Writes a picture as PNG (a name ending in .png) or binary PPM (.ppm), into a regular file
// only: a link, a pipe or a device under the name is refused. Returns false and says why in
// `error`.
bool WriteImageFile(const std::string& path, const FrameBuffer& frame, std::string& error);

} // namespace glomper
