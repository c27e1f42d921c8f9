#include "png_file.h"

#include <png.h>

#include <cstddef>
#include <vector>

bool WritePng(const std::filesystem::path& path, const Canvas& canvas,
              const std::array<Rgb, PAL_SHEET_COUNT>& palette, int scale) {
    const int width = canvas.width * scale;
    const int height = canvas.height * scale;
    std::vector<png_byte> rgb;
    rgb.reserve(static_cast<std::size_t>(3 * width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb colour = palette[PixelAt(canvas, x / scale, y / scale)];
            rgb.insert(rgb.end(), {colour.red, colour.green, colour.blue});
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    const bool written =
        png_image_write_to_file(&image, path.string().c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}
