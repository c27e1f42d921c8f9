/*
 * Moves pictures between GDI device contexts, tightly packed RGB bytes in memory and binary PPM
 * files. Windows and the sprite atlas are both read through ReadPicture, which copies into a
 * 32-bit section whose bytes can be read directly; PutPicture goes the opposite way. Each function
 * reports failure as false, and GDI objects are deselected before they are deleted.
 */
#include <cstdio>

#include "driver.h"

namespace {

BITMAPINFO TopDown32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory, the order Picture and PPM use. At 32
    // bits a row needs no padding, so pixel i starts at byte 4 * i.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

} // namespace

// The top-left width by height pixels of `source`, read back through a 32-bit DIB section.
bool ReadPicture(HDC source, int width, int height, Picture& picture) {
    BITMAPINFO info = TopDown32(width, height);
    void* bits = nullptr;
    // `bits` points into memory owned by the section, so the pixels must be copied out before
    // DeleteObject.
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section == nullptr) {
        return false;
    }
    HDC memoryDC = CreateCompatibleDC(source);
    HGDIOBJ old = SelectObject(memoryDC, section);
    const bool copied = BitBlt(memoryDC, 0, 0, width, height, source, 0, 0, SRCCOPY) != 0;
    // GDI may batch its calls, so the copy has to be completed before the section's memory is read
    // directly.
    GdiFlush();
    picture.width = width;
    picture.height = height;
    picture.rgb.resize(static_cast<size_t>(width) * height * 3);
    const auto* pixels = static_cast<const unsigned char*>(bits);
    for (size_t i = 0; i < picture.rgb.size() / 3; ++i) {
        // The section stores blue, green, red and an unused byte, so red is at offset 2 and blue
        // at 0.
        picture.rgb[3 * i] = pixels[4 * i + 2];
        picture.rgb[3 * i + 1] = pixels[4 * i + 1];
        picture.rgb[3 * i + 2] = pixels[4 * i];
    }
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(memoryDC, old);
    DeleteDC(memoryDC);
    DeleteObject(section);
    return copied;
}

// Sets the top-left pixels of the bitmap selected into `target` to the picture.
bool PutPicture(HDC target, const Picture& picture) {
    BITMAPINFO info = TopDown32(picture.width, picture.height);
    // Three bytes a pixel become four: 12 for a 2 by 2 picture become 16. The fourth stays 0 from
    // the vector's initialisation.
    std::vector<unsigned char> pixels(picture.rgb.size() / 3 * 4);
    for (size_t i = 0; i < picture.rgb.size() / 3; ++i) {
        pixels[4 * i] = picture.rgb[3 * i + 2];
        pixels[4 * i + 1] = picture.rgb[3 * i + 1];
        pixels[4 * i + 2] = picture.rgb[3 * i];
    }
    return SetDIBitsToDevice(target, 0, 0, picture.width, picture.height, 0, 0, 0, picture.height,
                             pixels.data(), &info, DIB_RGB_COLORS) != 0;
}

bool WritePpm(const std::string& path, const Picture& picture) {
    // Binary mode keeps Windows from turning each byte 10 in the pixels into two bytes.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", picture.width, picture.height);
    const bool written =
        std::fwrite(picture.rgb.data(), 1, picture.rgb.size(), file) == picture.rgb.size();
    // fclose comes first so that the file is closed even after a short write. Its result counts
    // too, since buffered bytes may only reach the disk here.
    return std::fclose(file) == 0 && written;
}

// A binary PPM file with no comments, as WritePpm and the harness write them.
bool ReadPpm(const std::string& path, Picture& picture) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    int maximum = 0;
    // The size is checked before it is used to allocate. fgetc takes exactly the one whitespace
    // byte after 255; skipping more could swallow pixel bytes that look like spaces.
    bool read = std::fscanf(file, "P6 %d %d %d", &picture.width, &picture.height, &maximum) == 3 &&
                maximum == 255 && picture.width > 0 && picture.height > 0 &&
                std::fgetc(file) != EOF;
    if (read) {
        picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
        read = std::fread(picture.rgb.data(), 1, picture.rgb.size(), file) == picture.rgb.size();
    }
    std::fclose(file);
    return read;
}

// What the window shows on the screen: its DC read back.
bool ReadClient(HWND window, Picture& picture) {
    RECT client{};
    GetClientRect(window, &client);
    // A client rectangle starts at (0, 0), so right and bottom are its size. A minimised window
    // has none, and a failed call leaves the zeros.
    if (client.right <= 0 || client.bottom <= 0) {
        return false;
    }
    HDC windowDC = GetDC(window);
    const bool read = ReadPicture(windowDC, client.right, client.bottom, picture);
    ReleaseDC(window, windowDC);
    return read;
}

// Loaded as the program loads it, so at the screen's depth like the tiles it draws.
bool DumpAtlas(const std::string& exe, const std::string& path) {
    // As a data file, the program is mapped for its resources without running any of its code.
    HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) {
        return false;
    }
    HBITMAP atlas = LoadBitmapA(module, "SPRITEIMAGES");
    BITMAP size{};
    bool written = false;
    if (atlas != nullptr && GetObjectA(atlas, sizeof size, &size) != 0) {
        // A DC compatible with the screen can take a bitmap of the screen's depth.
        HDC atlasDC = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(atlasDC, atlas);
        Picture picture;
        written =
            ReadPicture(atlasDC, size.bmWidth, size.bmHeight, picture) && WritePpm(path, picture);
        SelectObject(atlasDC, old);
        DeleteDC(atlasDC);
        DeleteObject(atlas);
    }
    FreeLibrary(module);
    return written;
}
