#pragma once

#include "bytes.h"
#include "canvas.h"
#include "palette.h"

#include <array>

inline constexpr int ICON_SIZE = 32;

// The player, facing right with its mouth half open, on a transparent square.
Canvas DrawIcon();

// Black pixels of the icon picture are left transparent.
bool IsTransparent(std::uint8_t index);

// An icon file holding one 32 by 32 image in 16 colours: the first entries of `palette`, a 4-bit
// colour bitmap and a 1-bit transparency mask.
Bytes EncodeIcon(const Canvas& picture, const std::array<Rgb, PAL_SHEET_COUNT>& palette);
