/*
 * Assigns each named palette index its colour, for the sheet, the icon and the previews alike.
 * Entries are set by name, so their order here does not matter, but their order in the enum does:
 * EncodeIcon copies only the first 16.
 */
#include "palette.h"

std::array<Rgb, PAL_SHEET_COUNT> SheetPalette() {
    // The braces zero every entry, which is what makes PAL_BLACK and the unused tail black without
    // an assignment.
    std::array<Rgb, PAL_SHEET_COUNT> palette{};
    palette[PAL_WHITE] = {255, 255, 255};
    palette[PAL_YELLOW] = {255, 222, 40};
    palette[PAL_YELLOW_LIGHT] = {255, 248, 176};
    palette[PAL_YELLOW_SHADE] = {222, 150, 20};
    palette[PAL_PIPE_EDGE] = {18, 26, 112};
    palette[PAL_PIPE_BODY] = {36, 66, 204};
    palette[PAL_PIPE_LIGHT] = {86, 128, 240};
    palette[PAL_PIPE_STRIPE] = {196, 214, 255};
    palette[PAL_PILL] = {52, 204, 76};
    palette[PAL_PILL_LIGHT] = {200, 255, 200};
    palette[PAL_PILL_SHADE] = {24, 128, 44};
    palette[PAL_EYE] = {208, 208, 218};
    palette[PAL_PUPIL] = {32, 64, 230};
    palette[PAL_RED] = {234, 40, 44};
    palette[PAL_RED_SHADE] = {150, 20, 30};
    palette[PAL_CYAN] = {50, 220, 232};
    palette[PAL_CYAN_SHADE] = {20, 140, 160};
    palette[PAL_GOLD] = {246, 184, 36};
    palette[PAL_GOLD_SHADE] = {170, 110, 16};
    palette[PAL_FRIGHT] = {34, 34, 160};
    palette[PAL_FRIGHT_SHADE] = {20, 20, 100};
    palette[PAL_FRIGHT_FACE] = {255, 206, 190};
    palette[PAL_PANEL] = {28, 58, 176};
    palette[PAL_PANEL_SHADOW] = {12, 24, 84};
    palette[PAL_PANEL_OUTLINE] = {204, 204, 204};
    return palette;
}
