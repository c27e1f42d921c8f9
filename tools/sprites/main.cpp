// make-sprites OUT_DIR writes the sheet (sprites.bmp) and the icon (glomper.ico) into OUT_DIR;
// make-sprites --preview OUT_DIR writes PNG pictures of them for people to look at instead.

#include "bmp.h"
#include "icon.h"
#include "palette.h"
#include "preview.h"
#include "sheet.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string_view>

namespace {

bool WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

bool WriteResources(const std::filesystem::path& directory) {
    const auto palette = SheetPalette();
    return WriteFile(directory / "sprites.bmp", EncodeBmp({DrawSheet(), palette})) &&
           WriteFile(directory / "glomper.ico", EncodeIcon(DrawIcon(), palette));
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

} // namespace

int main(int argc, char** argv) {
    const bool preview = argc == 3 && std::string_view(argv[1]) == "--preview";
    if (argc != 2 && !preview) {
        std::cerr << "usage: make-sprites [--preview] OUT_DIR\n";
        return 2;
    }
    const std::filesystem::path directory = argv[argc - 1];
    const bool written = preview ? WritePreviewsOf(directory) : WriteResources(directory);
    if (!written) {
        std::cerr << "make-sprites: writing into " << directory << " failed\n";
        return 1;
    }
    return 0;
}
