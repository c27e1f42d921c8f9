#include "desktop/name_entry.h"

#include "core/scores/high_score_table.h"
#include "front/windows_1252.h"
#include "texts.h"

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

void Frame(FrameBuffer& picture, int32_t x, int32_t y, int32_t width, int32_t height,
           uint32_t fill) {
    FillRect(picture, x, y, width, height, INK);
    FillRect(picture, x + 1, y + 1, width - 2, height - 2, fill);
}

} // namespace

NameEntry::NameEntry(std::string_view shown) : text(shown.substr(0, ENTRY_NAME_MAX_LENGTH)) {}

void NameEntry::Type(std::string_view utf8) {
    text += Windows1252FromUtf8(utf8);
    if (text.size() > static_cast<size_t>(ENTRY_NAME_MAX_LENGTH)) {
        text.resize(ENTRY_NAME_MAX_LENGTH);
    }
}

void NameEntry::Backspace() {
    if (!text.empty()) {
        text.pop_back();
    }
}

void NameEntry::Draw(FrameBuffer& picture, const TextPainter& face) const {
    const int32_t line = face.Height() + 2 * PADDING;
    Frame(picture, PANEL_X, PANEL_Y, PANEL_WIDTH, PANEL_HEIGHT, FACE);
    FillRect(picture, PANEL_X + 1, PANEL_Y + 1, PANEL_WIDTH - 2, CAPTION_HEIGHT, CAPTION);
    face.Draw(picture, PANEL_X + MARGIN, PANEL_Y + 1 + PADDING, TEXT_NAME_CAPTION, PAPER);

    int32_t y = PANEL_Y + CAPTION_HEIGHT + PADDING + 2;
    face.Draw(picture, PANEL_X + MARGIN, y, TEXT_NAME_PROMPT, INK);

    y += line;
    const int32_t boxWidth = PANEL_WIDTH - 2 * MARGIN;
    Frame(picture, PANEL_X + MARGIN, y, boxWidth, line, PAPER);
    // The end of the name stays in sight, as in an edit box that scrolls.
    const int32_t room = boxWidth - 2 * PADDING - 2;
    std::string_view shown = text;
    while (!shown.empty() && face.Width(shown) > room) {
        shown.remove_prefix(1);
    }
    const int32_t textX = PANEL_X + MARGIN + PADDING;
    face.Draw(picture, textX, y + PADDING, shown, INK);
    FillRect(picture, textX + face.Width(shown), y + PADDING, 1, face.Height(), INK);

    y += line + PADDING + 2;
    const int32_t buttonX = PANEL_X + (PANEL_WIDTH - BUTTON_WIDTH) / 2;
    Frame(picture, buttonX, y, BUTTON_WIDTH, line, FACE);
    face.Draw(picture, buttonX + (BUTTON_WIDTH - face.Width(TEXT_NAME_OK)) / 2, y + PADDING,
              TEXT_NAME_OK, INK);
}

} // namespace glomper::desktop
