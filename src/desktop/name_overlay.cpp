/*
 * Paints the name panel from top to bottom straight into the picture, over what was there. The
 * rows step down by the font's height plus padding while the panel's own size is fixed, so a much
 * taller face would need a taller panel. Nothing is kept between calls, so a changed name shows
 * only when the caller draws again.
 */
#include "desktop/name_overlay.h"

namespace glomper::desktop {
namespace {

constexpr uint32_t FACE = 0xC0C0C0;
constexpr uint32_t INK = 0x000000;
constexpr uint32_t PAPER = 0xFFFFFF;
constexpr uint32_t CAPTION = 0x000080;

constexpr int32_t PANEL_X = 50;
constexpr int32_t PANEL_Y = 150;
constexpr int32_t PANEL_WIDTH = 300;
constexpr int32_t PANEL_HEIGHT = 120;
constexpr int32_t MARGIN = 10;
constexpr int32_t CAPTION_HEIGHT = 22;
constexpr int32_t PADDING = 3;
constexpr int32_t BUTTON_WIDTH = 60;

// The border is the ink left showing around a fill that is one pixel smaller on each side.
void Frame(FrameBuffer& picture, int32_t x, int32_t y, int32_t width, int32_t height,
           uint32_t fill) {
    FillRect(picture, x, y, width, height, INK);
    FillRect(picture, x + 1, y + 1, width - 2, height - 2, fill);
}

} // namespace

void DrawNameOverlay(FrameBuffer& picture, const TextFace& face, std::string_view name) {
    // A face 14 pixels high gives rows of 20, which puts the prompt at y 177, the box at 197 and
    // the button at 222.
    const int32_t line = face.Height() + 2 * PADDING;
    Frame(picture, PANEL_X, PANEL_Y, PANEL_WIDTH, PANEL_HEIGHT, FACE);
    FillRect(picture, PANEL_X + 1, PANEL_Y + 1, PANEL_WIDTH - 2, CAPTION_HEIGHT, CAPTION);
    face.Draw(picture, PANEL_X + MARGIN, PANEL_Y + 1 + PADDING, "New Highscore", PAPER);

    int32_t y = PANEL_Y + CAPTION_HEIGHT + PADDING + 2;
    face.Draw(picture, PANEL_X + MARGIN, y, "Please enter your name.", INK);

    y += line;
    const int32_t boxWidth = PANEL_WIDTH - 2 * MARGIN;
    Frame(picture, PANEL_X + MARGIN, y, boxWidth, line, PAPER);
    // The end of the name stays in sight, as in an edit box that scrolls.
    const int32_t room = boxWidth - 2 * PADDING - 2;
    std::string_view shown = name;
    while (!shown.empty() && face.Width(shown) > room) {
        shown.remove_prefix(1);
    }
    const int32_t textX = PANEL_X + MARGIN + PADDING;
    face.Draw(picture, textX, y + PADDING, shown, INK);
    FillRect(picture, textX + face.Width(shown), y + PADDING, 1, face.Height(), INK);

    y += line + PADDING + 2;
    const int32_t buttonX = PANEL_X + (PANEL_WIDTH - BUTTON_WIDTH) / 2;
    Frame(picture, buttonX, y, BUTTON_WIDTH, line, FACE);
    face.Draw(picture, buttonX + (BUTTON_WIDTH - face.Width("OK")) / 2, y + PADDING, "OK", INK);
}

} // namespace glomper::desktop
