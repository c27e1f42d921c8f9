#pragma once

#include <cstdint>
#include <vector>

#include "win32/pixel_bitmap.h"

namespace glomper::win32 {

// The off-screen frame, with a record of what each 20 by 20 cell of it holds. The attract
// screens blacken the whole frame every tick and draw the same border and pictures on it again;
// a cell that held a tile and is blackened keeps its pixels until something else is drawn there
// or the frame is read, so that the same tile copied there again costs nothing, and what
// nothing was drawn into is not blackened again. What the frame shows is exactly what plain
// drawing would show.
class BackBuffer {
  public:
    void Create(HDC referenceDC, int32_t width, int32_t height);

    // Copies the tile-sized square at (srcX, srcY) of `atlas` to (x, y), as CopyPixels does.
    void CopyTile(const PixelBitmap& atlas, int32_t srcX, int32_t srcY, int32_t x, int32_t y);
    void FillBlack(int32_t x, int32_t y, int32_t width, int32_t height);
    void PutPixel(int32_t x, int32_t y, uint32_t rgb);

    // The context GDI draws into the bitmap with, for its font and text colours.
    HDC DeviceContext() const { return bitmap.dc; }
    int32_t Width() const { return bitmap.width; }
    int32_t Height() const { return bitmap.height; }

    // The bitmap, ready for drawing anything into the rectangle (which may reach past its
    // edges), by GDI or by its pixels.
    PixelBitmap& Open(int32_t x, int32_t y, int32_t width, int32_t height);
    // The bitmap, ready for drawing anywhere.
    PixelBitmap& OpenAll();
    // The bitmap with every pixel as shown, for GDI to read.
    const PixelBitmap& Settled();

  private:
    enum CellState { CELL_BLACK, CELL_TILE, CELL_DRAWN };
    struct Cell {
        CellState state = CELL_BLACK;
        // For CELL_TILE: the atlas square it holds.
        int32_t srcX = 0;
        int32_t srcY = 0;
        // For CELL_TILE: it shows black, its pixels still hold the tile.
        bool blackened = false;
        // For CELL_DRAWN: the part of the cell drawn into, relative to it; the rest is black.
        int32_t left = 0;
        int32_t top = 0;
        int32_t right = 0;
        int32_t bottom = 0;
    };

    Cell& CellAt(int32_t column, int32_t row);
    // Gives a blackened cell its black pixels.
    void Settle(int32_t column, int32_t row);
    // Calls `visit(column, row, left, top, right, bottom)` for each cell the rectangle reaches,
    // with the part of the cell it covers, relative to the cell.
    template <typename Visit>
    void ForCells(int32_t x, int32_t y, int32_t width, int32_t height, Visit visit);

    PixelBitmap bitmap;
    int32_t columns = 0;
    int32_t rows = 0;
    std::vector<Cell> cells;
};

} // namespace glomper::win32
