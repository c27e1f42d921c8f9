#pragma once

#include <array>
#include <cstdint>

// Colours of the sheet. The icon shares the first 16 entries, so everything the icon's player
// uses must stay below PAL_ICON_COUNT.
enum PaletteIndex : std::uint8_t {
    PAL_BLACK,
    PAL_WHITE,
    PAL_YELLOW,
    PAL_YELLOW_LIGHT,
    PAL_YELLOW_SHADE,
    PAL_PIPE_EDGE,
    PAL_PIPE_BODY,
    PAL_PIPE_LIGHT,
    PAL_PIPE_STRIPE,
    PAL_PILL,
    PAL_PILL_LIGHT,
    PAL_PILL_SHADE,
    PAL_EYE,
    PAL_PUPIL,
    PAL_RED,
    PAL_RED_SHADE,
    PAL_CYAN,
    PAL_CYAN_SHADE,
    PAL_GOLD,
    PAL_GOLD_SHADE,
    PAL_FRIGHT,
    PAL_FRIGHT_SHADE,
    PAL_FRIGHT_FACE,
    PAL_PANEL,
    PAL_PANEL_SHADOW,
    PAL_PANEL_OUTLINE,
    PAL_COUNT
};

inline constexpr int PAL_ICON_COUNT = 16;
inline constexpr int PAL_SHEET_COUNT = 256;

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The full 256-entry palette; entries past PAL_COUNT are black.
std::array<Rgb, PAL_SHEET_COUNT> SheetPalette();
