/*
 * Keeps a bitmap together with a record, for each tile-sized cell, of what the cell shows, so that
 * drawing which would change nothing can be skipped. A cell is black, holds a known atlas tile, or
 * has been drawn into within recorded bounds. Blackening a whole tile cell is only noted at first
 * and Settle carries it out, so the bitmap can lag behind until Settled is called. Code that
 * writes pixels has to go through Open or update the record itself, or later skips would leave
 * wrong pixels.
 */
#include "win32/back_buffer.h"

#include <algorithm>

#include "core/gfx/colours.h"
#include "core/gfx/tiles.h"

namespace glomper::win32 {

void BackBuffer::Create(HDC referenceDC, int32_t width, int32_t height) {
    CreatePixelBitmap(bitmap, referenceDC, width, height);
    // Rounded up, so that a cut-off cell at the edge is tracked too: with 16-pixel tiles, a width
    // of 100 would give 7 columns.
    columns = (bitmap.width + TILE_SIZE - 1) / TILE_SIZE;
    rows = (bitmap.height + TILE_SIZE - 1) / TILE_SIZE;
    cells.assign(static_cast<size_t>(columns * rows), Cell{});
}

BackBuffer::Cell& BackBuffer::CellAt(int32_t column, int32_t row) {
    return cells[static_cast<size_t>(row * columns + column)];
}

template <typename Visit>
void BackBuffer::ForCells(int32_t x, int32_t y, int32_t width, int32_t height, Visit visit) {
    // Division rounds toward zero, so a rectangle wholly left of or above the bitmap would
    // otherwise reach cell 0: x -5 and width 3 give -3 / TILE_SIZE, which is 0 for tiles wider
    // than 3.
    if (width <= 0 || height <= 0 || x + width <= 0 || y + height <= 0) {
        return;
    }
    const int32_t first = std::max(x, 0) / TILE_SIZE;
    const int32_t top = std::max(y, 0) / TILE_SIZE;
    const int32_t last = std::min((x + width - 1) / TILE_SIZE, columns - 1);
    const int32_t bottom = std::min((y + height - 1) / TILE_SIZE, rows - 1);
    for (int32_t row = top; row <= bottom; ++row) {
        const int32_t cellTop = row * TILE_SIZE;
        for (int32_t column = first; column <= last; ++column) {
            const int32_t cellLeft = column * TILE_SIZE;
            // The visitor gets the overlap in coordinates of the cell, with right and bottom
            // exclusive.
            visit(column, row, std::max(x - cellLeft, 0), std::max(y - cellTop, 0),
                  std::min(x + width - cellLeft, TILE_SIZE),
                  std::min(y + height - cellTop, TILE_SIZE));
        }
    }
}

void BackBuffer::Settle(int32_t column, int32_t row) {
    Cell& cell = CellAt(column, row);
    if (cell.state == CELL_TILE && cell.blackened) {
        FillPixels(bitmap, column * TILE_SIZE, row * TILE_SIZE, TILE_SIZE, TILE_SIZE, COLOUR_BLACK);
        cell = Cell{};
    }
}

void BackBuffer::CopyTile(const PixelBitmap& atlas, int32_t srcX, int32_t srcY, int32_t x,
                          int32_t y) {
    const bool whole = x >= 0 && y >= 0 && x + TILE_SIZE <= bitmap.width &&
                       y + TILE_SIZE <= bitmap.height && srcX >= 0 && srcY >= 0 &&
                       srcX + TILE_SIZE <= atlas.width && srcY + TILE_SIZE <= atlas.height;
    if (!whole || x % TILE_SIZE != 0 || y % TILE_SIZE != 0) {
        CopyPixels(atlas, srcX, srcY, Open(x, y, TILE_SIZE, TILE_SIZE), x, y, TILE_SIZE, TILE_SIZE);
        return;
    }
    Cell& cell = CellAt(x / TILE_SIZE, y / TILE_SIZE);
    // The same tile again needs no copy, even after a pending blackening, which the new record
    // cancels. Only the source corner is compared, so this relies on getting the same unchanged
    // atlas in each call.
    const bool holdsIt = cell.state == CELL_TILE && cell.srcX == srcX && cell.srcY == srcY;
    if (!holdsIt) {
        CopyPixels(atlas, srcX, srcY, bitmap, x, y, TILE_SIZE, TILE_SIZE);
    }
    cell = {CELL_TILE, srcX, srcY, false};
}

void BackBuffer::FillBlack(int32_t x, int32_t y, int32_t width, int32_t height) {
    ForCells(
        x, y, width, height,
        [&](int32_t column, int32_t row, int32_t left, int32_t top, int32_t right, int32_t bottom) {
            Cell& cell = CellAt(column, row);
            const bool covered = left == 0 && top == 0 && right == TILE_SIZE && bottom == TILE_SIZE;
            if (covered && cell.state == CELL_TILE) {
                // The fill can wait: a whole tile drawn here next either matches the pixels still
                // present or covers them all.
                cell.blackened = true;
                return;
            }
            Settle(column, row);
            if (cell.state == CELL_BLACK) {
                return;
            }
            if (covered) {
                // Only what was drawn into is not black already.
                left = cell.state == CELL_DRAWN ? cell.left : 0;
                top = cell.state == CELL_DRAWN ? cell.top : 0;
                right = cell.state == CELL_DRAWN ? cell.right : TILE_SIZE;
                bottom = cell.state == CELL_DRAWN ? cell.bottom : TILE_SIZE;
            }
            FillPixels(bitmap, column * TILE_SIZE + left, row * TILE_SIZE + top, right - left,
                       bottom - top, COLOUR_BLACK);
            if (covered) {
                cell = Cell{};
            } else if (cell.state == CELL_TILE) {
                // The rest of the tile remains, so the whole cell counts as possibly not black.
                cell = {CELL_DRAWN, 0, 0, false, 0, 0, TILE_SIZE, TILE_SIZE};
            }
        });
}

void BackBuffer::PutPixel(int32_t x, int32_t y, uint32_t rgb) {
    if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height) {
        return;
    }
    Cell& cell = CellAt(x / TILE_SIZE, y / TILE_SIZE);
    // Black on black changes nothing, also where the black is still to be given.
    const bool showsBlack = cell.state == CELL_BLACK || cell.blackened;
    if (rgb == COLOUR_BLACK && showsBlack) {
        return;
    }
    SetPixelAt(Open(x, y, 1, 1), x, y, rgb);
}

// Must come before a write to the bitmap: it carries out pending black, then widens each touched
// cell's record to take in the rectangle. In a black cell, pixels at (3, 4) and (6, 2) within it
// leave left 3, top 2, right 7, bottom 5. The caller must keep its writes inside the rectangle it
// named.
PixelBitmap& BackBuffer::Open(int32_t x, int32_t y, int32_t width, int32_t height) {
    ForCells(
        x, y, width, height,
        [&](int32_t column, int32_t row, int32_t left, int32_t top, int32_t right, int32_t bottom) {
            Settle(column, row);
            Cell& cell = CellAt(column, row);
            if (cell.state == CELL_TILE) {
                cell = {CELL_DRAWN, 0, 0, false, 0, 0, TILE_SIZE, TILE_SIZE};
            } else if (cell.state == CELL_BLACK) {
                cell = {CELL_DRAWN, 0, 0, false, left, top, right, bottom};
            } else {
                cell.left = std::min(cell.left, left);
                cell.top = std::min(cell.top, top);
                cell.right = std::max(cell.right, right);
                cell.bottom = std::max(cell.bottom, bottom);
            }
        });
    return bitmap;
}

PixelBitmap& BackBuffer::OpenAll() {
    return Open(0, 0, bitmap.width, bitmap.height);
}

// Needed before the bitmap is read, as pending black is not in its pixels yet. Tile cells with
// nothing pending keep their record, so drawing the same tile later is still skipped.
const PixelBitmap& BackBuffer::Settled() {
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            Settle(column, row);
        }
    }
    return bitmap;
}

} // namespace glomper::win32
