/*
 * Works out whole-number scales and centred rectangles for the picture, in integer arithmetic and
 * with no state kept between calls.
 */
#include "desktop/layout.h"

#include <algorithm>

namespace glomper::desktop {

// The right and bottom edges lie outside, so adjoining rectangles share no point and an empty one
// holds none.
bool Inside(const PictureRect& rect, PicturePoint point) {
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y &&
           point.y < rect.y + rect.height;
}

PictureRect FitWholeFactor(int32_t outputWidth, int32_t outputHeight, int32_t pictureWidth,
                           int32_t pictureHeight) {
    // An output of 1000 by 700 for a picture of 400 by 300 gives min(2, 2) = 2, placed at 100, 50.
    // In a smaller output the factor stays 1 and the offsets turn negative.
    const int32_t factor =
        std::max(1, std::min(outputWidth / pictureWidth, outputHeight / pictureHeight));
    const int32_t width = pictureWidth * factor;
    const int32_t height = pictureHeight * factor;
    return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

WindowPlace PlaceWindow(int32_t wanted, const PictureRect& usable, int32_t pictureWidth,
                        int32_t pictureHeight) {
    const int32_t fits = std::max(1, std::min((usable.width - FRAME_ROOM) / pictureWidth,
                                              (usable.height - FRAME_ROOM) / pictureHeight));
    WindowPlace place;
    place.scale = wanted > 0 ? std::min(wanted, fits) : fits;
    place.reduced = wanted > place.scale;
    const int32_t width = pictureWidth * place.scale;
    const int32_t height = pictureHeight * place.scale;
    // The lower bound on the top matters only when even scale 1 does not fit.
    place.rect = {usable.x + (usable.width - width) / 2,
                  usable.y + std::max(FRAME_ROOM / 2, (usable.height - height) / 2), width, height};
    return place;
}

} // namespace glomper::desktop
