#include <cstdio>
#include <vector>

#include "driver.h"

namespace {

bool WritePpm(const std::string& path, const std::vector<unsigned char>& rgb, int width,
              int height) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    const bool written = std::fwrite(rgb.data(), 1, rgb.size(), file) == rgb.size();
    return std::fclose(file) == 0 && written;
}

// The top-left width by height pixels of `source`, read back into a 32-bit top-down DIB section
// and written as PPM.
bool CopyToPpm(HDC source, int width, int height, const std::string& path) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section == nullptr) {
        return false;
    }
    HDC memoryDC = CreateCompatibleDC(source);
    HGDIOBJ old = SelectObject(memoryDC, section);
    const bool copied = BitBlt(memoryDC, 0, 0, width, height, source, 0, 0, SRCCOPY) != 0;
    GdiFlush();
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    const auto* pixels = static_cast<const unsigned char*>(bits);
    for (size_t i = 0; i < rgb.size() / 3; ++i) {
        rgb[3 * i] = pixels[4 * i + 2];
        rgb[3 * i + 1] = pixels[4 * i + 1];
        rgb[3 * i + 2] = pixels[4 * i];
    }
    SelectObject(memoryDC, old);
    DeleteDC(memoryDC);
    DeleteObject(section);
    return copied && WritePpm(path, rgb, width, height);
}

} // namespace

// What the window shows on the screen: its DC read back.
bool CaptureClient(HWND window, const std::string& path, int& width, int& height) {
    RECT client{};
    GetClientRect(window, &client);
    width = client.right;
    height = client.bottom;
    if (width <= 0 || height <= 0) {
        return false;
    }
    HDC windowDC = GetDC(window);
    const bool written = CopyToPpm(windowDC, width, height, path);
    ReleaseDC(window, windowDC);
    return written;
}

// Loaded as the program loads it, so at the screen's depth like the tiles it draws.
bool DumpAtlas(const std::string& exe, const std::string& path) {
    HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) {
        return false;
    }
    HBITMAP atlas = LoadBitmapA(module, "SPRITEIMAGES");
    BITMAP size{};
    bool written = false;
    if (atlas != nullptr && GetObjectA(atlas, sizeof size, &size) != 0) {
        HDC atlasDC = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(atlasDC, atlas);
        written = CopyToPpm(atlasDC, size.bmWidth, size.bmHeight, path);
        SelectObject(atlasDC, old);
        DeleteDC(atlasDC);
        DeleteObject(atlas);
    }
    FreeLibrary(module);
    return written;
}
