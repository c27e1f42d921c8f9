/*
 * Expands palette indices into a packed buffer of colour bytes, enlarging on the way, and hands it
 * to libpng's simplified API.
 */
#include "png_file.h"

#include <png.h>

#include <cstddef>
#include <vector>

bool WritePng(const std::filesystem::path& path, const Canvas& canvas,
              const std::array<Rgb, PAL_SHEET_COUNT>& palette, int scale,
              std::optional<std::uint8_t> clear) {
    const int width = canvas.width * scale;
    const int height = canvas.height * scale;
    std::vector<png_byte> rgb;
    // Four bytes a pixel is enough for either format; without `clear` only three are used.
    rgb.reserve(static_cast<std::size_t>(4 * width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Integer division repeats pixels: at scale 4, output columns 0 to 3 all read canvas
            // column 0.
            const std::uint8_t index = PixelAt(canvas, x / scale, y / scale);
            const Rgb colour = palette[index];
            rgb.insert(rgb.end(), {colour.red, colour.green, colour.blue});
            if (clear) {
                rgb.push_back(index == *clear ? 0 : 255);
            }
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    // The format must match the bytes pushed above, with alpha present only when `clear` is set.
    image.format = clear ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const bool written =
        png_image_write_to_file(&image, path.string().c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}
