#pragma once

#include <string_view>

#include "desktop/text_face.h"
#include "render/frame_buffer.h"

namespace glomper::desktop {

// Draws the new-high-score entry over the picture: a panel like the Windows dialog, with its
// caption, its prompt, the name being typed (the end of it, when it is wider than the box)
// with the caret after it, and the OK that Enter stands for.
void DrawNameOverlay(FrameBuffer& picture, const TextFace& face, std::string_view name);

} // namespace glomper::desktop
