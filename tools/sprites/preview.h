#pragma once

#include "bmp.h"
#include "canvas.h"

#include <filesystem>

// Writes into `directory` the sheet at four times its size (sheet.png) and the icon at eight
// times its size with its transparent pixels grey (icon.png). False on failure. Whole frames
// of the game come from glomper-replay's `frame` line.
bool WritePreviews(const std::filesystem::path& directory, const IndexedBitmap& sheet,
                   const Canvas& icon);
