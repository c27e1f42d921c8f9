#pragma once

#include <string>
#include <string_view>

#include "render/frame_buffer.h"
#include "render/text_painter.h"

namespace glomper::desktop {

// The new-high-score entry in the window: the text being typed, in the table's windows-1252
// characters and kept to the length the entry holds, and its panel drawn over the picture like
// the Windows dialog, in the game's own text face.
class NameEntry {
  public:
    explicit NameEntry(std::string_view shown);

    // Takes typed UTF-8 text; characters windows-1252 lacks become '?'.
    void Type(std::string_view utf8);
    void Backspace();
    const std::string& Text() const { return text; }

    // The panel with its caption, its prompt, the name (the end of it, when it is wider than
    // the box) with the caret after it, and the OK that Enter stands for.
    void Draw(FrameBuffer& picture, const TextPainter& face) const;

  private:
    std::string text;
};

} // namespace glomper::desktop
