/*
 * Writes a picture to disk as PNG or binary PPM, chosen by the end of the file name. Both writers
 * turn the pixels into packed RGB bytes, open the target through OpenRegularFile, and take a
 * failed close for a failed write. PNG is written only in a build with GLOMPER_HAVE_PNG. A failure
 * gives false and a reason in `error`, and may leave an incomplete file behind.
 */
#include "headless/image_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef GLOMPER_HAVE_PNG
#include <png.h>
#endif

namespace glomper {
namespace {

// The sizes are compared first, since the subtraction would wrap for a text shorter than the
// suffix. Case counts: "a.PNG" does not end in ".png".
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The picture's colours, three bytes a pixel as both file formats store them.
std::vector<uint8_t> RgbBytes(const FrameBuffer& frame) {
    std::vector<uint8_t> bytes;
    bytes.reserve(frame.pixels.size() * 3);
    for (const uint32_t pixel : frame.pixels) {
        const uint32_t rgb = RgbOf(pixel);
        // Red, green, blue: 0x123456 gives 0x12, 0x34 and 0x56, each cast keeping the low eight
        // bits.
        bytes.insert(bytes.end(), {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                   static_cast<uint8_t>(rgb)});
    }
    return bytes;
}

// The file at `path` opened for writing from its start, only when it is a regular file or
// none is there: no link is followed, and a pipe or a device under the name holds nothing up.
std::FILE* OpenRegularFile(const std::string& path, std::string& error) {
#ifdef _WIN32
    // Asked before fopen, whose "wb" would empty the file. A name that does not exist gives
    // INVALID_FILE_ATTRIBUTES and goes on to be created.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
        error = "cannot write " + path + ": not a regular file";
        return nullptr;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file != nullptr &&
        GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) != FILE_TYPE_DISK) {
        std::fclose(file);
        error = "cannot write " + path + ": not a regular file";
        return nullptr;
    }
#else
    // O_NOFOLLOW makes a link as the last part of the path fail here, and O_NONBLOCK keeps a pipe
    // without a reader from blocking the open. O_TRUNC is left out because the type of the file is
    // not known yet; ftruncate empties it after the check.
    const int descriptor =
        open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        ftruncate(descriptor, 0) != 0) {
        close(descriptor);
        error = "cannot write " + path + ": not a regular file";
        return nullptr;
    }
    // On success the stream owns the descriptor and fclose closes it; on failure it is still ours
    // to close.
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        close(descriptor);
    }
#endif
    if (file == nullptr) {
        error = "cannot create " + path;
    }
    return file;
}

bool WritePpm(const std::string& path, const FrameBuffer& frame, std::string& error) {
    std::FILE* file = OpenRegularFile(path, error);
    if (file == nullptr) {
        return false;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", frame.width, frame.height);
    const std::vector<uint8_t> bytes = RgbBytes(frame);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Buffered bytes may be written out only here, so this result counts as much as that of
    // fwrite. The file is closed even after a failed write, so it does not leak.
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
    // libpng's simplified interface needs the structure zeroed and its version set before use.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.width);
    image.height = static_cast<png_uint_32>(frame.height);
    image.format = PNG_FORMAT_RGB;
    const std::vector<uint8_t> bytes = RgbBytes(frame);
    std::FILE* file = OpenRegularFile(path, error);
    if (file == nullptr) {
        return false;
    }
    // The row stride of 0 tells libpng that the rows follow each other without gaps, as RgbBytes
    // lays them out.
    const bool written = png_image_write_to_stdio(&image, file, 0, bytes.data(), 0, nullptr) != 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error =
            "cannot write " + path + ": " + (written ? "the file would not close" : image.message);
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
