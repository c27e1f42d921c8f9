#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/layout.h"
#include "render/frame_buffer.h"
#include "render/text_painter.h"

namespace glomper::desktop {

// The look of the program's own boxes drawn over the picture, as Windows draws its dialogs: a
// grey panel with a dark blue caption, black text, and framed buttons.
constexpr uint32_t PANEL_FACE = 0xC0C0C0;
constexpr uint32_t PANEL_INK = 0x000000;
constexpr uint32_t PANEL_PAPER = 0xFFFFFF;
constexpr uint32_t PANEL_CAPTION = 0x000080;
constexpr int32_t PANEL_MARGIN = 10;
constexpr int32_t PANEL_CAPTION_HEIGHT = 22;
constexpr int32_t PANEL_PADDING = 3;
constexpr int32_t PANEL_BUTTON_WIDTH = 60;

// A one-pixel black frame filled with `fill`.
void DrawFrame(FrameBuffer& picture, const PictureRect& rect, uint32_t fill);
// The panel and its caption.
void DrawPanel(FrameBuffer& picture, const TextPainter& face, const PictureRect& rect,
               std::string_view caption);
// A button with its label in the middle; it takes the line height of the face.
void DrawButton(FrameBuffer& picture, const TextPainter& face, const PictureRect& rect,
                std::string_view label);
// The height of a line in a box or on a button.
int32_t LineHeight(const TextPainter& face);

// The text in lines no wider than `room`, broken at spaces where it can be, else anywhere, and
// at each newline.
std::vector<std::string> WrappedLines(std::string_view text, const TextPainter& face, int32_t room);

} // namespace glomper::desktop
