/*
 * Draws framed boxes and breaks text into lines that fit them. Panels and buttons both start from
 * DrawFrame; a button's label sits PANEL_PADDING below its top, which matches a rectangle as high
 * as LineHeight.
 */
#include "desktop/panel.h"

namespace glomper::desktop {

void DrawFrame(FrameBuffer& picture, const PictureRect& rect, uint32_t fill) {
    // The whole rectangle is inked first, then all but its outermost pixels are filled over, which
    // leaves the frame.
    FillRect(picture, rect.x, rect.y, rect.width, rect.height, PANEL_INK);
    FillRect(picture, rect.x + 1, rect.y + 1, rect.width - 2, rect.height - 2, fill);
}

void DrawPanel(FrameBuffer& picture, const TextPainter& face, const PictureRect& rect,
               std::string_view caption) {
    DrawFrame(picture, rect, PANEL_FACE);
    FillRect(picture, rect.x + 1, rect.y + 1, rect.width - 2, PANEL_CAPTION_HEIGHT, PANEL_CAPTION);
    face.Draw(picture, rect.x + PANEL_MARGIN, rect.y + 1 + PANEL_PADDING, caption, PANEL_PAPER);
}

void DrawButton(FrameBuffer& picture, const TextPainter& face, const PictureRect& rect,
                std::string_view label) {
    DrawFrame(picture, rect, PANEL_FACE);
    face.Draw(picture, rect.x + (rect.width - face.Width(label)) / 2, rect.y + PANEL_PADDING, label,
              PANEL_INK);
}

int32_t LineHeight(const TextPainter& face) {
    return face.Height() + 2 * PANEL_PADDING;
}

std::vector<std::string> WrappedLines(std::string_view text, const TextPainter& face,
                                      int32_t room) {
    std::vector<std::string> lines;
    while (true) {
        const size_t newline = text.find('\n');
        std::string_view rest = text.substr(0, newline);
        // A blank line stays a line, and empty text gives one empty line.
        if (rest.empty()) {
            lines.emplace_back();
        }
        while (!rest.empty()) {
            size_t fits = rest.size();
            // Never goes below one character, so each pass takes something and the loop ends even
            // when `room` is narrower than a letter.
            while (fits > 1 && face.Width(rest.substr(0, fits)) > room) {
                --fits;
            }
            if (fits < rest.size()) {
                // Looks one character past the fit: for "ab cd" with room for two, the space at 2
                // is found and "ab" stays whole. A space at 0 is no break, as it would give an
                // empty line.
                const size_t space = rest.substr(0, fits + 1).rfind(' ');
                if (space != std::string_view::npos && space > 0) {
                    fits = space;
                }
            }
            lines.emplace_back(rest.substr(0, fits));
            rest.remove_prefix(fits);
            if (!rest.empty() && rest.front() == ' ') {
                rest.remove_prefix(1);
            }
        }
        if (newline == std::string_view::npos) {
            return lines;
        }
        text.remove_prefix(newline + 1);
    }
}

} // namespace glomper::desktop
