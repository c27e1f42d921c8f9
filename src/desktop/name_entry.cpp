/*
 * Edits a name at its end only and draws the panel it is typed in. Typed text arrives through Type
 * and Backspace, controller buttons through Press, and both change the same `text`, which is held
 * to NAME_MAX_LENGTH. Draw takes its rectangles from PlacesFor, which works them out afresh from
 * the font's line height.
 */
#include "desktop/name_entry.h"

#include "core/scores/high_score_table.h"
#include "front/windows_1252.h"
#include "texts.h"

namespace glomper::desktop {
namespace {

// The panel's height is not fixed here: PlacesFor gets it from the rows.
constexpr int32_t PANEL_X = 50;
constexpr int32_t PANEL_Y = 140;
constexpr int32_t PANEL_WIDTH = 300;

// The letters a controller chooses from, in the order up takes them.
constexpr std::string_view PAD_LETTERS =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .-'!";
constexpr std::string_view PAD_HELP = "Pad: d-pad letters, B deletes, A is OK";

} // namespace

NameEntry::NameEntry(std::string_view shown) : text(shown.substr(0, NAME_MAX_LENGTH)) {}

// The limit is applied after the conversion, when each character is one byte, so the cut cannot
// split one.
void NameEntry::Type(std::string_view utf8) {
    text += Windows1252FromUtf8(utf8);
    if (text.size() > static_cast<size_t>(NAME_MAX_LENGTH)) {
        text.resize(NAME_MAX_LENGTH);
    }
}

void NameEntry::Backspace() {
    if (!text.empty()) {
        text.pop_back();
    }
}

// An empty name gets its first letter: "A" going up, "!" going down.
void NameEntry::Choose(int32_t step) {
    if (text.empty()) {
        text += PAD_LETTERS[step > 0 ? 0 : PAD_LETTERS.size() - 1];
        return;
    }
    const size_t at = PAD_LETTERS.find(text.back());
    const int32_t count = static_cast<int32_t>(PAD_LETTERS.size());
    // A last character outside the list starts just before the end it enters by: up gives -1 + 1 =
    // 0, "A", and down gives 0 - 1, which wraps to "!".
    const int32_t from =
        at == std::string_view::npos ? (step > 0 ? -1 : 0) : static_cast<int32_t>(at);
    // The remainder of a negative number is negative in C++, so `count` is added before the second
    // one: down from "A" gives -1 + 67 = 66.
    text.back() = PAD_LETTERS[static_cast<size_t>(((from + step) % count + count) % count)];
}

// True only when the name is confirmed; other buttons edit it or do nothing.
bool NameEntry::Press(SDL_GameControllerButton button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        Choose(1);
        return false;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        Choose(-1);
        return false;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        if (text.size() < static_cast<size_t>(NAME_MAX_LENGTH)) {
            text += PAD_LETTERS.front();
        }
        return false;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
    case SDL_CONTROLLER_BUTTON_B:
        Backspace();
        return false;
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_START:
        return true;
    default:
        return false;
    }
}

// Each row is placed from the one above it, so the order of these steps matters; the panel comes
// last, ending one line below the top of the help.
NameEntry::Places NameEntry::PlacesFor(const TextPainter& face) {
    const int32_t line = LineHeight(face);
    Places places{};
    places.promptY = PANEL_Y + PANEL_CAPTION_HEIGHT + PANEL_PADDING + 2;
    places.box = {PANEL_X + PANEL_MARGIN, places.promptY + line, PANEL_WIDTH - 2 * PANEL_MARGIN,
                  line};
    places.ok = {PANEL_X + (PANEL_WIDTH - PANEL_BUTTON_WIDTH) / 2,
                 places.box.y + line + PANEL_PADDING + 2, PANEL_BUTTON_WIDTH, line};
    places.helpY = places.ok.y + line + PANEL_PADDING;
    places.panel = {PANEL_X, PANEL_Y, PANEL_WIDTH, places.helpY + line - PANEL_Y};
    return places;
}

void NameEntry::Draw(FrameBuffer& picture, const TextPainter& face) const {
    const Places places = PlacesFor(face);
    DrawPanel(picture, face, places.panel, TEXT_NAME_CAPTION);
    face.Draw(picture, PANEL_X + PANEL_MARGIN, places.promptY, TEXT_NAME_PROMPT, PANEL_INK);

    DrawFrame(picture, places.box, PANEL_PAPER);
    // The end of the name stays in sight, as in an edit box that scrolls.
    const int32_t room = places.box.width - 2 * PANEL_PADDING - 2;
    std::string_view shown = text;
    // Only the view is shortened, from the front; the name itself stays whole.
    while (!shown.empty() && face.Width(shown) > room) {
        shown.remove_prefix(1);
    }
    const int32_t textX = places.box.x + PANEL_PADDING;
    face.Draw(picture, textX, places.box.y + PANEL_PADDING, shown, PANEL_INK);
    // The caret, one pixel wide, fits inside the box because `room` holds back two pixels besides
    // the padding.
    FillRect(picture, textX + face.Width(shown), places.box.y + PANEL_PADDING, 1, face.Height(),
             PANEL_INK);

    DrawButton(picture, face, places.ok, TEXT_NAME_OK);
    face.Draw(picture, PANEL_X + (PANEL_WIDTH - face.Width(PAD_HELP)) / 2, places.helpY, PAD_HELP,
              PANEL_INK);
}

} // namespace glomper::desktop
