/*
 * Writes enlarged pictures of the sheet and icon, recolouring a copy of the icon so its
 * transparent pixels show.
 */
#include "preview.h"

#include "icon.h"
#include "png_file.h"

#include <array>

bool WritePreviews(const std::filesystem::path& directory, const IndexedBitmap& sheet,
                   const Canvas& icon) {
    std::array<Rgb, PAL_SHEET_COUNT> iconPalette = sheet.palette;
    // The first index past the named colours, so making it grey changes no drawn colour.
    const std::uint8_t see = PAL_COUNT;
    iconPalette[see] = {128, 128, 128};
    Canvas shownIcon = icon;
    for (std::uint8_t& pixel : shownIcon.pixels) {
        pixel = IsTransparent(pixel) ? see : pixel;
    }
    return WritePng(directory / "sheet.png", sheet.pixels, sheet.palette, 4) &&
           WritePng(directory / "icon.png", shownIcon, iconPalette, 8);
}
