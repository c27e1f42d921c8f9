/*
 * Works out, in whole numbers alone, where the picture lies in the window and how large the window
 * starts.
 */
#include "desktop/layout.h"

#include <algorithm>

namespace glomper::desktop {

// A 400 by 420 picture in 1000 by 900 gets factor min(2, 2) = 2, so 800 by 840 at (100, 30). An
// output smaller than the picture gives negative offsets, which cut both edges alike.
PictureRect FitWholeFactor(int32_t outputWidth, int32_t outputHeight, int32_t pictureWidth,
                           int32_t pictureHeight) {
    const int32_t factor =
        std::max(1, std::min(outputWidth / pictureWidth, outputHeight / pictureHeight));
    const int32_t width = pictureWidth * factor;
    const int32_t height = pictureHeight * factor;
    return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

int32_t StartingScale(int32_t wanted, int32_t usableWidth, int32_t usableHeight,
                      int32_t pictureWidth, int32_t pictureHeight) {
    if (wanted > 0) {
        return wanted;
    }
    const bool roomForTwo = usableWidth >= 2 * pictureWidth && usableHeight >= 2 * pictureHeight;
    return roomForTwo ? 2 : 1;
}

} // namespace glomper::desktop
