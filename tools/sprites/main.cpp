// make-sprites OUT_DIR writes the sheet (sprites.bmp), the icon (glomper.ico) and the browser
// page's icon pictures (glomper-192.png, glomper-512.png, glomper-maskable.png) into OUT_DIR;
// make-sprites --preview OUT_DIR writes PNG pictures of them for people to look at instead;
// make-sprites --icons OUT_DIR writes the desktop's icon pictures as OUT_DIR/NxN/apps/glomper.png.

#include "bmp.h"
#include "icon.h"
#include "palette.h"
#include "png_file.h"
#include "preview.h"
#include "sheet.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

bool WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// The browser page's icons, as its manifest names them.
bool WriteWebIcons(const std::filesystem::path& directory) {
    for (const int size : WEB_ICON_SIZES) {
        const std::string name = "glomper-" + std::to_string(size) + ".png";
        if (!WritePng(directory / name, DrawIcon(size), SheetPalette(), 1, ICON_CLEAR)) {
            return false;
        }
    }
    return WritePng(directory / "glomper-maskable.png", DrawMaskableIcon(), SheetPalette(), 1);
}

bool WriteResources(const std::filesystem::path& directory) {
    const auto palette = SheetPalette();
    return WriteFile(directory / "sprites.bmp", EncodeBmp({DrawSheet(), palette})) &&
           WriteFile(directory / "glomper.ico", EncodeIcon(DrawIcon(), palette)) &&
           WriteWebIcons(directory);
}

// The previews show the sheet as read back from its file, so they also prove that it decodes.
bool WritePreviewsOf(const std::filesystem::path& directory) {
    const IndexedBitmap drawn{DrawSheet(), SheetPalette()};
    const Bytes file = EncodeBmp(drawn);
    const std::optional<IndexedBitmap> read = DecodeBmp(file);
    if (!read || read->pixels.pixels != drawn.pixels.pixels || read->palette != drawn.palette) {
        std::cerr << "make-sprites: the encoded sheet does not decode to the drawn one\n";
        return false;
    }
    return WritePreviews(directory, *read, DrawIcon());
}

bool WriteIconPictures(const std::filesystem::path& directory) {
    for (const int size : ICON_PICTURE_SIZES) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = directory / name / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error ||
            !WritePng(folder / "glomper.png", DrawIcon(size), SheetPalette(), 1, ICON_CLEAR)) {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc == 3 ? argv[1] : "";
    if (argc != 2 && mode != "--preview" && mode != "--icons") {
        std::cerr << "usage: make-sprites [--preview | --icons] OUT_DIR\n";
        return 2;
    }
    const std::filesystem::path directory = argv[argc - 1];
    const bool written = mode == "--preview" ? WritePreviewsOf(directory)
                         : mode == "--icons" ? WriteIconPictures(directory)
                                             : WriteResources(directory);
    if (!written) {
        std::cerr << "make-sprites: writing into " << directory << " failed\n";
        return 1;
    }
    return 0;
}
