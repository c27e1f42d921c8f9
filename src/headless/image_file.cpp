/*
 * Writes a picture to disk in the format its file name asks for. WriteImageFile picks the writer
 * by suffix, and both writers take their bytes from RgbBytes, which drops the 32-bit pixel layout.
 * PNG output exists only in builds with GLOMPER_HAVE_PNG. Failures come back as false with a
 * message in the error string.
 */
#include "headless/image_file.h"

#include <cstdio>
#include <cstring>
#include <vector>

#ifdef GLOMPER_HAVE_PNG
#include <png.h>
#endif

namespace glomper {
namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size test must come first: for a shorter text the subtraction would wrap and substr
    // would throw. Case counts, so "a.PNG" does not match ".png".
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The picture's colours, three bytes a pixel as both file formats store them.
std::vector<uint8_t> RgbBytes(const FrameBuffer& frame) {
    std::vector<uint8_t> bytes;
    bytes.reserve(frame.pixels.size() * 3);
    for (const uint32_t pixel : frame.pixels) {
        const uint32_t rgb = RgbOf(pixel);
        // Red goes first whatever the machine's byte order: 0x102030 becomes 10, 20, 30 in hex.
        bytes.insert(bytes.end(), {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                   static_cast<uint8_t>(rgb)});
    }
    return bytes;
}

bool WritePpm(const std::string& path, const FrameBuffer& frame, std::string& error) {
    // Binary mode matters on Windows, where text mode would turn each byte 0x0a into two.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot create " + path;
        return false;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", frame.width, frame.height);
    const std::vector<uint8_t> bytes = RgbBytes(frame);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The file is closed even after a short write. The result of closing counts too, since
    // buffered bytes may only then reach the disk and fail.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool WritePng(const std::string& path, const FrameBuffer& frame, std::string& error) {
#ifdef GLOMPER_HAVE_PNG
    png_image image;
    // libpng's simplified interface needs the structure zeroed, with the version set, before use.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.width);
    image.height = static_cast<png_uint_32>(frame.height);
    image.format = PNG_FORMAT_RGB;
    const std::vector<uint8_t> bytes = RgbBytes(frame);
    // The first 0 asks for no conversion to 8 bits; the second, the row stride, lets libpng work
    // it out for rows without padding. No colour map is passed.
    if (png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) == 0) {
        error = "cannot write " + path + ": " + image.message;
        return false;
    }
    return true;
#else
    (void)frame;
    error = "this build writes no PNG; use a .ppm name for " + path;
    return false;
#endif
}

} // namespace

// Looks at the name alone: a .png name passes even in a build whose WritePng refuses it.
bool IsImageFileName(std::string_view path) {
    return EndsWith(path, ".png") || EndsWith(path, ".ppm");
}

bool WriteImageFile(const std::string& path, const FrameBuffer& frame, std::string& error) {
    if (EndsWith(path, ".png")) {
        return WritePng(path, frame, error);
    }
    if (EndsWith(path, ".ppm")) {
        return WritePpm(path, frame, error);
    }
    error = "a frame file name ends in .png or .ppm: " + path;
    return false;
}

} // namespace glomper
