#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/layout.h"
#include "render/frame_buffer.h"
#include "render/text_painter.h"

namespace glomper::desktop {

// The version box and the About box, drawn in the window over the picture as the name entry is,
// so that they scale with it. The game holds still meanwhile: the window takes no keys,
// commands or ticks until the box closes. Enter, Escape and Space close either, and so do a
// controller's bottom and right buttons and a click on the box's button.
class InfoBoxes {
  public:
    // `closedEvent` is the event type pushed when the open box is closed.
    explicit InfoBoxes(uint32_t closedEvent) : closedEvent(closedEvent) {}
    InfoBoxes(const InfoBoxes&) = delete;
    InfoBoxes& operator=(const InfoBoxes&) = delete;

    void ShowVersion();
    // The About box lists these keys (KeyMap::Help).
    void SetKeys(std::string help) { keys = std::move(help); }
    void ShowAbout();
    // A box is open, or closed and its closed event not yet taken.
    bool Open() const { return shown || closing; }
    // The closed event has arrived.
    void Closed() { closing = false; }

    // Input while a box is open: what closes it does.
    void Key(SDL_Keycode key);
    void ControllerButton(uint8_t button);
    void Click(PicturePoint point, const TextPainter& face);

    bool Shows() const { return shown; }
    // The box in the middle of the picture, its text wrapped to its width.
    void Draw(FrameBuffer& picture, const TextPainter& face) const;
    // Where the open box's button lies in the picture.
    PictureRect Button(const TextPainter& face) const;

  private:
    // One block of text, or one row of two columns.
    struct Block {
        std::string left;
        std::string right;
        bool columns = false;
    };
    static Block Paragraph(std::string text);
    struct Places {
        PictureRect panel;
        PictureRect button;
    };
    // A line of the text, from the top left of the text's room.
    struct TextLine {
        int32_t x;
        int32_t y;
        std::string text;
    };
    struct Text {
        std::vector<TextLine> lines;
        int32_t height = 0;
    };
    void Show(std::string caption, std::vector<Block> text, std::string button);
    void Close();
    // Each block's lines wrapped to its room, the key rows in two columns.
    Text LaidOut(const TextPainter& face) const;
    static Places PlacesFor(const TextPainter& face, int32_t textHeight);

    uint32_t closedEvent;
    std::string keys;
    bool shown = false;
    bool closing = false;
    std::string caption;
    std::vector<Block> blocks;
    std::string buttonLabel;
};

} // namespace glomper::desktop
