/*
 * Keeps the hint's text and works out its rectangle from the face at each call, so the band drawn
 * and the place given to callers come from the same sum.
 */
#include "desktop/start_hint.h"

#include "core/gfx/presentation.h"

namespace glomper::desktop {
namespace {

// Between the table's last row and the screens' bottom line, where only stars are.
constexpr int32_t HINT_Y = 345;
constexpr int32_t HINT_PADDING = 4;
constexpr uint32_t HINT_INK = 0xFFFF00;
constexpr uint32_t HINT_BAND = 0x000000;

} // namespace

StartHint::StartHint(const std::string& newGameKeys)
    : text(newGameKeys + ", Enter, Space or a click starts a game") {}

PictureRect StartHint::Place(const TextPainter& face) const {
    // The padding counts on both sides: a text 200 wide gives a band 208 wide, and centring the
    // band centres the text in it.
    const int32_t width = face.Width(text) + 2 * HINT_PADDING;
    return {(BACK_BUFFER_WIDTH - width) / 2, HINT_Y, width, face.Height() + 2 * HINT_PADDING};
}

void StartHint::Draw(FrameBuffer& picture, const TextPainter& face) const {
    const PictureRect place = Place(face);
    FillRect(picture, place.x, place.y, place.width, place.height, HINT_BAND);
    face.Draw(picture, place.x + HINT_PADDING, place.y + HINT_PADDING, text, HINT_INK);
}

} // namespace glomper::desktop
