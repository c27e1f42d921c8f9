#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

#include "desktop/layout.h"
#include "desktop/panel.h"
#include "render/frame_buffer.h"
#include "render/text_painter.h"

namespace glomper::desktop {

// The new-high-score entry in the window: the text being typed, in the table's windows-1252
// characters and kept to the length the table stores, and its panel drawn over the picture like
// the Windows dialog, in the game's own text face. A controller alone can enter a name: the
// d-pad's up and down choose the last letter, right adds a letter, left and B take one away, and
// A or Start is OK.
class NameEntry {
  public:
    explicit NameEntry(std::string_view shown);

    // Takes typed UTF-8 text; characters windows-1252 lacks become '?'.
    void Type(std::string_view utf8);
    void Backspace();
    // Takes a controller button; true for OK.
    bool Press(SDL_GameControllerButton button);
    const std::string& Text() const { return text; }

    // The panel with its caption, its prompt, the name (the end of it, when it is wider than
    // the box) with the caret after it, the OK that Enter stands for, and the controller's keys.
    void Draw(FrameBuffer& picture, const TextPainter& face) const;
    // Where OK is in the picture, for clicks.
    static PictureRect OkButton(const TextPainter& face) { return PlacesFor(face).ok; }

  private:
    // Where the panel's parts go, for the face's line height.
    struct Places {
        PictureRect panel;
        int32_t promptY;
        PictureRect box;
        PictureRect ok;
        int32_t helpY;
    };
    static Places PlacesFor(const TextPainter& face);
    // Moves the last letter `step` places along the controller's letters.
    void Choose(int32_t step);

    std::string text;
};

} // namespace glomper::desktop
