/*
 * Draws the player as a shaded disc with a wedge left out for the mouth, at any size, and fills
 * the player's tiles in the sheet with it. DrawPlayer turns each pixel's offset from the centre
 * into a heading, so that one mouth test serves all four directions. The death sequence reuses it
 * with ever different wedges and ends in a sliver and a word.
 */
#include "player.h"

#include "ball.h"
#include "font.h"
#include "palette.h"
#include "tiles.h"

#include <array>
#include <cstdlib>

namespace {

constexpr BallColours PLAYER_COLOURS{PAL_YELLOW, PAL_YELLOW_SHADE, PAL_YELLOW_LIGHT};

// The icon draws the player with the first 16 colours only.
static_assert(PLAYER_COLOURS.body < PAL_ICON_COUNT && PLAYER_COLOURS.shade < PAL_ICON_COUNT &&
              PLAYER_COLOURS.gleam < PAL_ICON_COUNT);

// Half-pixel distances from the disc's centre: ahead, towards the mouth, and across it.
struct Heading {
    // Positive on the side where the mouth opens.
    int ahead;
    int across;
};

// Facing up, a pixel 5 above the centre has dy = -5 and so lies 5 ahead. The sign of `across` is
// not kept consistent between directions, because InMouth takes its absolute value.
Heading HeadingOf(Facing facing, int dx, int dy) {
    switch (facing) {
    case FACING_LEFT:
        return {-dx, dy};
    case FACING_RIGHT:
        return {dx, dy};
    case FACING_UP:
        return {-dy, dx};
    default:
        return {dy, dx};
    }
}

// The closed mouth is two pixels wide at the centre; opening widens it from there.
bool InMouth(Mouth mouth, Heading heading) {
    // With run and rise both 1, a pixel 5 ahead is in the mouth at 5 across (4 <= 5) but not at 7
    // (6 > 5). A run of 0 makes the left side zero, so the whole half ahead of the centre is
    // mouth.
    return heading.ahead > 0 &&
           (std::abs(heading.across) - 1) * mouth.run <= heading.ahead * mouth.rise;
}

void DrawFacing(Canvas& sheet, int firstTile, Facing facing) {
    const std::array<Mouth, MOUTH_FRAMES> frames = {MOUTH_CLOSED, MOUTH_HALF, MOUTH_WIDE};
    for (int frame = 0; frame < static_cast<int>(frames.size()); ++frame) {
        const int tile = firstTile + frame;
        DrawPlayer(sheet, TileLeft(tile), TileTop(tile), TILE_SIZE, facing, frames[frame]);
    }
}

// The last frame before the word: a flat sliver of the lower half, sunk towards the floor.
void DrawSliver(Canvas& sheet, int tile) {
    const Ellipse sliver{2 * TileLeft(tile) + TILE_SIZE, 2 * TileTop(tile) + 28, 14, 6};
    ForEachPixelIn(sliver, [&](int x, int y) {
        // Keeps one row above the centre line: counted from the tile's top, row 13 has its centre
        // at 27 and stays, while row 12 at 25 is cut.
        if (HalfCentre(y) > sliver.centreY - 2) {
            PutPixel(sheet, x, y, BallColour(sliver, PLAYER_COLOURS, x, y));
        }
    });
}

} // namespace

void DrawPlayer(Canvas& canvas, int left, int top, int size, Facing facing, Mouth mouth) {
    // The radius of size - 2 half pixels leaves a margin of one pixel on each side.
    const Ellipse disc{2 * left + size, 2 * top + size, size - 2, size - 2};
    ForEachPixelIn(disc, [&](int x, int y) {
        const Heading heading =
            HeadingOf(facing, HalfCentre(x) - disc.centreX, HalfCentre(y) - disc.centreY);
        // Mouth pixels are skipped, not painted, so whatever the canvas already holds shows
        // through. The shading uses the whole disc and does not turn with the facing.
        if (!InMouth(mouth, heading)) {
            PutPixel(canvas, x, y, BallColour(disc, PLAYER_COLOURS, x, y));
        }
    });
}

void DrawPlayerTiles(Canvas& sheet) {
    DrawFacing(sheet, TILE_PLAYER_LEFT, FACING_LEFT);
    DrawFacing(sheet, TILE_PLAYER_RIGHT, FACING_RIGHT);
    DrawFacing(sheet, TILE_PLAYER_UP, FACING_UP);
    DrawFacing(sheet, TILE_PLAYER_DOWN, FACING_DOWN);

    const std::array<Mouth, 3> dying = {Mouth{1, 3}, Mouth{3, 1}, Mouth{1, 0}};
    for (int frame = 0; frame < static_cast<int>(dying.size()); ++frame) {
        const int tile = TILE_DEATH_FIRST + frame;
        DrawPlayer(sheet, TileLeft(tile), TileTop(tile), TILE_SIZE, FACING_UP, dying[frame]);
    }
    DrawSliver(sheet, TILE_DEATH_FIRST + static_cast<int>(dying.size()));

    const Font& font = SmallFont();
    DrawCentredText(sheet, font, "POP", TileLeft(TILE_POP), TILE_SIZE,
                    TileTop(TILE_POP) + (TILE_SIZE - font.height) / 2, PAL_YELLOW);
}
