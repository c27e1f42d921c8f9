#pragma once

#include "canvas.h"
#include "palette.h"

#include <array>
#include <filesystem>
#include <optional>

// Writes the canvas as an 8-bit RGB PNG, each pixel a scale by scale square; with `clear`, as
// RGBA with the pixels of that colour transparent. False on failure.
bool WritePng(const std::filesystem::path& path, const Canvas& canvas,
              const std::array<Rgb, PAL_SHEET_COUNT>& palette, int scale,
              std::optional<std::uint8_t> clear = std::nullopt);
