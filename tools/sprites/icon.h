#pragma once

#include "bytes.h"
#include "canvas.h"
#include "palette.h"

#include <array>

inline constexpr int ICON_SIZE = 32;
// The sizes of the desktop's icon pictures, in the hicolor theme's folders NxN/apps.
inline constexpr std::array<int, 7> ICON_PICTURE_SIZES = {16, 24, 32, 48, 64, 128, 256};

// The player, facing right with its mouth half open, on a transparent square of `size`.
Canvas DrawIcon(int size = ICON_SIZE);

// The browser page's icons: the player on transparent squares of these sizes, and on an opaque
// black square with room around it for the masks a launcher cuts (the inner 80 % circle).
inline constexpr std::array<int, 2> WEB_ICON_SIZES = {192, 512};
inline constexpr int MASKABLE_ICON_SIZE = 512;
Canvas DrawMaskableIcon();

// Black pixels of the icon picture are left transparent.
inline constexpr std::uint8_t ICON_CLEAR = PAL_BLACK;
bool IsTransparent(std::uint8_t index);

// An icon file holding one 32 by 32 image in 16 colours: the first entries of `palette`, a 4-bit
// colour bitmap and a 1-bit transparency mask.
Bytes EncodeIcon(const Canvas& picture, const std::array<Rgb, PAL_SHEET_COUNT>& palette);
