/*
 * Paints ghosts pixel by pixel from the proportions in a GhostLayout, so the same routines serve
 * the small maze ghost and the large portrait. InGhost decides the silhouette, DrawBody colours
 * it, and eyes and mouth are painted over it, so the body has to come first. The silhouette is
 * tested in whole pixels of the ghost's box, while ellipses carry centres and radii in half
 * pixels, hence the doubled coordinates. DrawGhostTiles centres the finished figures in their
 * places on the sheet.
 */
#include "ghost.h"

#include "tiles.h"

#include <cstdlib>

namespace {

// Box pixel (x, y) belongs to the ghost: a round head, straight sides, and a skirt of pointed feet.
bool InGhost(const GhostLayout& layout, int x, int y) {
    const int size = layout.sizePixels;
    if (x < 0 || y < 0 || x >= size || y >= size) {
        return false;
    }
    // The upper half is cut from a circle as wide as the box. Its centre and radius equal the size
    // because they count half pixels: 16 means 8 pixels.
    if (2 * y < size) {
        return Contains(Ellipse{size, size, size, size}, x, y);
    }
    // Row within the skirt; negative rows are straight sides. In the 16 pixel ghost the feet begin
    // at row 13.
    const int skirtRow = y - (size - layout.footPixels);
    if (skirtRow < 0) {
        return true;
    }
    // The feet should divide the size evenly, as 16 / 4 and 36 / 3 do, or a partial foot appears
    // at the right edge.
    const int footWidth = size / layout.feet;
    const int fromFootCentre = std::abs(HalfCentre(x % footWidth) - footWidth);
    // Each foot narrows linearly towards its tip, compared by multiplying so no fraction is lost.
    // In the small ghost a foot is 4 pixels wide on its first row and 2 on the next two.
    return fromFootCentre * layout.footPixels <= footWidth * (layout.footPixels - skirtRow);
}

// The lower right rim is shaded, where the ghost ends within a few pixels down and to the right.
void DrawBody(Canvas& canvas, int left, int top, const GhostLayout& layout, GhostColours colours) {
    const int shift = layout.shadePixels;
    for (int y = 0; y < layout.sizePixels; ++y) {
        for (int x = 0; x < layout.sizePixels; ++x) {
            if (InGhost(layout, x, y)) {
                // This relies on InGhost returning false outside the box, which is what shades
                // pixels along the right and bottom edges.
                const bool lit = InGhost(layout, x + shift, y + shift);
                PutPixel(canvas, left + x, top + y, lit ? colours.body : colours.shade);
            }
        }
    }
}

// One eye in canvas half pixels; side is -1 for the left eye, 1 for the right.
Ellipse Eye(int left, int top, const GhostLayout& layout, int side) {
    // The small ghost's eyes sit at 16 - 6 = 10 and 16 + 6 = 22 half pixels from the left, which
    // is 5 and 11 pixels.
    return {2 * left + layout.sizePixels + side * layout.eyeSpread, 2 * top + layout.eyeHeight,
            layout.eyeRadiusX, layout.eyeRadiusY};
}

void DrawFrightenedMouth(Canvas& canvas, int left, int top, const GhostLayout& layout) {
    const Ellipse leftEye = Eye(left, top, layout, -1);
    const Ellipse rightEye = Eye(left, top, layout, 1);
    // The mouth spans the outer edges of the normal eyes, not the smaller pale ones. Halving
    // returns to pixels: in the small ghost columns 3 to 12.
    const int first = (leftEye.centreX - leftEye.radiusX) / 2;
    const int last = (rightEye.centreX + rightEye.radiusX) / 2;
    const int row = top + layout.sizePixels * 5 / 8;
    for (int x = first; x < last; ++x) {
        // Two pixels on one row, then two on the row below, make the wave.
        PutPixel(canvas, x, row + ((x - first) / 2) % 2, PAL_FRIGHT_FACE);
    }
}

} // namespace

void DrawGhost(Canvas& canvas, int left, int top, const GhostLayout& layout, GhostColours colours) {
    DrawBody(canvas, left, top, layout, colours);
    for (const int side : {-1, 1}) {
        const Ellipse eye = Eye(left, top, layout, side);
        FillEllipse(canvas, eye, PAL_EYE);
        // The pupil goes on after its eye or it would be covered. Both pupils shift the same way,
        // so the ghost looks to one side.
        FillEllipse(canvas,
                    {eye.centreX + layout.pupilShiftX, eye.centreY + layout.pupilShiftY,
                     layout.pupilRadius, layout.pupilRadius},
                    PAL_PUPIL);
    }
}

void DrawFrightenedGhost(Canvas& canvas, int left, int top, const GhostLayout& layout) {
    DrawBody(canvas, left, top, layout, {PAL_FRIGHT, PAL_FRIGHT_SHADE});
    for (const int side : {-1, 1}) {
        const Ellipse eye = Eye(left, top, layout, side);
        FillEllipse(canvas, {eye.centreX, eye.centreY, layout.pupilRadius, layout.pupilRadius},
                    PAL_FRIGHT_FACE);
    }
    DrawFrightenedMouth(canvas, left, top, layout);
}

void DrawGhostTiles(Canvas& sheet) {
    const int inset = (TILE_SIZE - GHOST_SMALL.sizePixels) / 2;
    const auto drawSmall = [&](int tile, GhostColours colours) {
        DrawGhost(sheet, TileLeft(tile) + inset, TileTop(tile) + inset, GHOST_SMALL, colours);
    };
    drawSmall(TILE_GHOST_CYAN, GHOST_CYAN);
    drawSmall(TILE_GHOST_GOLD, GHOST_GOLD);
    drawSmall(TILE_GHOST_RED, GHOST_RED);
    DrawFrightenedGhost(sheet, TileLeft(TILE_GHOST_FRIGHT) + inset,
                        TileTop(TILE_GHOST_FRIGHT) + inset, GHOST_SMALL);

    // A portrait's upper tiles sit directly above its lower ones, so it is drawn as one picture.
    const int portraitInset = (2 * TILE_SIZE - GHOST_LARGE.sizePixels) / 2;
    const auto drawPortrait = [&](int tile, GhostColours colours) {
        DrawGhost(sheet, TileLeft(tile) + portraitInset, TileTop(tile) + portraitInset, GHOST_LARGE,
                  colours);
    };
    drawPortrait(TILE_PORTRAIT_RED, GHOST_RED);
    drawPortrait(TILE_PORTRAIT_GOLD, GHOST_GOLD);
    drawPortrait(TILE_PORTRAIT_CYAN, GHOST_CYAN);
}
