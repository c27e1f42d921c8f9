#pragma once

#include <string>

#include "desktop/layout.h"
#include "render/frame_buffer.h"
#include "render/text_painter.h"

namespace glomper::desktop {

// The line that tells a newcomer how to start, over the attract screens' free room above their
// bottom line: the keys of New Game, and the keys and the click that start a game there too.
class StartHint {
  public:
    // `newGameKeys` as the help shows them ("F2").
    explicit StartHint(const std::string& newGameKeys);

    const std::string& Text() const { return text; }
    // Where the line goes in the picture, its black band included.
    PictureRect Place(const TextPainter& face) const;
    void Draw(FrameBuffer& picture, const TextPainter& face) const;

  private:
    std::string text;
};

} // namespace glomper::desktop
