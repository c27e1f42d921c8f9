#pragma once

#include "canvas.h"
#include "palette.h"

#include <array>
#include <filesystem>

// Writes the canvas as an 8-bit RGB PNG, each pixel a scale by scale square; false on failure.
bool WritePng(const std::filesystem::path& path, const Canvas& canvas,
              const std::array<Rgb, PAL_SHEET_COUNT>& palette, int scale);
