/*
 * Builds, lays out and draws the two information boxes, one at a time. A box's text is stored as
 * blocks and wrapped afresh with the caller's face for each drawing and each click, so the button
 * is hit where it is drawn as long as both get the same face. Closing takes two steps: Close hides
 * the box and pushes an SDL event, and the box counts as open until the receiver calls Closed.
 */
#include "desktop/info_boxes.h"

#include <algorithm>
#include <sstream>
#include <string_view>

#include "core/gfx/presentation.h"
#include "desktop/panel.h"
#include "front/box_texts.h"
#include "texts.h"

namespace glomper::desktop {
namespace {

constexpr int32_t BOX_WIDTH = 380;
constexpr int32_t COLUMN_GAP = 10;
// The room between two blocks of text.
constexpr int32_t BLOCK_GAP = 6;

constexpr const char CONTROLLER_HELP[] =
    "Game controller: the d-pad or the left stick steers, Start is Pause Game, the A button "
    "starts a game and closes a box.";

// The About box's button as the resource script names it, without the '&' that marks its
// access key there.
std::string OkayText() {
    std::string text = TEXT_ABOUT_OKAY;
    std::erase(text, '&');
    return text;
}

int32_t TextRoom() {
    return BOX_WIDTH - 2 * PANEL_MARGIN;
}

// Each column's share after the gap: a text room of 350 would give (350 - 10) / 2 = 170, with the
// right column starting at 180.
int32_t ColumnRoom() {
    return (TextRoom() - COLUMN_GAP) / 2;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace

InfoBoxes::Block InfoBoxes::Paragraph(std::string text) {
    Block block;
    block.left = std::move(text);
    return block;
}

void InfoBoxes::ShowVersion() {
    Show(TEXT_VERSION_CAPTION, {Paragraph(VersionText(TEXT_TARGET_DESKTOP))}, TEXT_NAME_OK);
}

void InfoBoxes::ShowAbout() {
    std::vector<Block> text = {Paragraph(AboutHeading(TEXT_TARGET_DESKTOP)),
                               Paragraph(TEXT_ABOUT_CREDIT),
                               Paragraph(TEXT_ABOUT_COMMENTS "\n" TEXT_ABOUT_ADDRESS)};
    const std::vector<std::string> help = Lines(keys);
    const size_t half = (help.size() + 1) / 2;
    for (size_t i = 0; i < half; ++i) {
        text.push_back({help[i], i + half < help.size() ? help[i + half] : std::string(), true});
    }
    text.push_back(Paragraph(CONTROLLER_HELP));
    Show(TEXT_ABOUT_CAPTION, std::move(text), OkayText());
}

void InfoBoxes::Show(std::string shownCaption, std::vector<Block> text, std::string button) {
    // A second request is dropped, also while the closed event of the last box is still on its
    // way.
    if (Open()) {
        return;
    }
    caption = std::move(shownCaption);
    blocks = std::move(text);
    buttonLabel = std::move(button);
    shown = true;
}

void InfoBoxes::Close() {
    if (!shown) {
        return;
    }
    // Both flags change before the push, so Open is still true when the event is taken.
    shown = false;
    closing = true;
    SDL_Event event{};
    event.type = closedEvent;
    SDL_PushEvent(&event);
}

void InfoBoxes::Key(SDL_Keycode key) {
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE || key == SDLK_SPACE) {
        Close();
    }
}

void InfoBoxes::ControllerButton(uint8_t button) {
    if (button == SDL_CONTROLLER_BUTTON_A || button == SDL_CONTROLLER_BUTTON_B) {
        Close();
    }
}

void InfoBoxes::Click(PicturePoint point, const TextPainter& face) {
    // The layout is only worth asking for while a box shows, since the blocks of a closed box stay
    // in place.
    if (shown && Inside(Button(face), point)) {
        Close();
    }
}

InfoBoxes::Text InfoBoxes::LaidOut(const TextPainter& face) const {
    Text laid;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Block& block = blocks[i];
        // A gap before each block but the first; the rows of columns follow each other.
        if (i > 0 && !(block.columns && blocks[i - 1].columns)) {
            // After a paragraph of 2 lines in a face 16 high, the next block starts at 32 + 6 =
            // 38.
            laid.height += BLOCK_GAP;
        }
        const int32_t room = block.columns ? ColumnRoom() : TextRoom();
        int32_t rows = 0;
        for (const auto& [text, x] :
             {std::pair{&block.left, 0}, std::pair{&block.right, room + COLUMN_GAP}}) {
            if (text->empty()) {
                continue;
            }
            const std::vector<std::string> lines = WrappedLines(*text, face, room);
            for (size_t row = 0; row < lines.size(); ++row) {
                laid.lines.push_back(
                    {x, laid.height + static_cast<int32_t>(row) * face.Height(), lines[row]});
            }
            // The row takes the height of its taller column: 1 line beside 3 makes rows = 3.
            rows = std::max(rows, static_cast<int32_t>(lines.size()));
        }
        laid.height += rows * face.Height();
    }
    return laid;
}

InfoBoxes::Places InfoBoxes::PlacesFor(const TextPainter& face, int32_t textHeight) {
    const int32_t line = LineHeight(face);
    const int32_t height =
        PANEL_CAPTION_HEIGHT + PANEL_MARGIN + textHeight + PANEL_MARGIN + line + PANEL_MARGIN;
    Places places{};
    // A box taller than the picture starts at the top edge, so its caption stays in view and only
    // the bottom runs past the picture.
    places.panel = {(BACK_BUFFER_WIDTH - BOX_WIDTH) / 2,
                    std::max(0, (BACK_BUFFER_HEIGHT - height) / 2), BOX_WIDTH, height};
    places.button = {places.panel.x + (BOX_WIDTH - PANEL_BUTTON_WIDTH) / 2,
                     places.panel.y + height - PANEL_MARGIN - line, PANEL_BUTTON_WIDTH, line};
    return places;
}

PictureRect InfoBoxes::Button(const TextPainter& face) const {
    return PlacesFor(face, LaidOut(face).height).button;
}

void InfoBoxes::Draw(FrameBuffer& picture, const TextPainter& face) const {
    if (!shown) {
        return;
    }
    const Text text = LaidOut(face);
    const Places places = PlacesFor(face, text.height);
    DrawPanel(picture, face, places.panel, caption);
    const int32_t left = places.panel.x + PANEL_MARGIN;
    const int32_t top = places.panel.y + PANEL_CAPTION_HEIGHT + PANEL_MARGIN;
    for (const TextLine& line : text.lines) {
        face.Draw(picture, left + line.x, top + line.y, line.text, PANEL_INK);
    }
    DrawButton(picture, face, places.button, buttonLabel);
}

} // namespace glomper::desktop
