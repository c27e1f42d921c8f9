/*
 * Converts between a Canvas and the RLE8 byte stream used in BMP files. The encoder handles each
 * row alone, choosing between runs and absolute stretches; the decoder walks byte pairs and checks
 * each against the picture's bounds before drawing. Both count rows from the bottom, while the
 * canvas stores the top row first.
 */
#include "rle8.h"

#include <cstddef>

namespace {

constexpr int MAX_COUNT = 255;

// A run this long or longer is cheaper encoded than left in an absolute stretch.
constexpr int SHORTEST_RUN = 3;

// Absolute mode needs at least three pixels; fewer are written as runs.
constexpr int SHORTEST_ABSOLUTE = 3;

// After a zero byte, the second byte selects a marker from 0 to 2 or, from 3 up, gives the length
// of an absolute stretch.
constexpr unsigned ESCAPE = 0;
constexpr unsigned END_OF_LINE = 0;
constexpr unsigned END_OF_BITMAP = 1;
constexpr unsigned DELTA = 2;

int RunLength(std::span<const std::uint8_t> row, int start) {
    int end = start + 1;
    while (end < static_cast<int>(row.size()) && end - start < MAX_COUNT &&
           row[end] == row[start]) {
        ++end;
    }
    return end - start;
}

// Stops before a run of three or more, but takes in pairs, since breaking off for a pair saves
// nothing.
int StretchLength(std::span<const std::uint8_t> row, int start) {
    int end = start;
    while (end < static_cast<int>(row.size()) && end - start < MAX_COUNT &&
           RunLength(row, end) < SHORTEST_RUN) {
        ++end;
    }
    return end - start;
}

void EncodeRow(Bytes& out, std::span<const std::uint8_t> row) {
    int x = 0;
    while (x < static_cast<int>(row.size())) {
        const int run = RunLength(row, x);
        // A pair at the start is written as a run at once. The row 5 6 7 7 8 8 8 becomes an
        // absolute stretch of 4 (5 6 7 7), then the run (3, 8).
        const int stretch = run >= 2 ? 0 : StretchLength(row, x);
        if (stretch >= SHORTEST_ABSOLUTE) {
            PutU8(out, ESCAPE);
            PutU8(out, static_cast<unsigned>(stretch));
            out.insert(out.end(), row.begin() + x, row.begin() + x + stretch);
            // Absolute stretches end on a 16-bit boundary.
            if (stretch % 2 != 0) {
                PutU8(out, 0);
            }
            x += stretch;
        } else {
            // Also reached when a stretch is too short: 5 6 6 6 gives the runs (1, 5) and (3, 6).
            PutU8(out, static_cast<unsigned>(run));
            PutU8(out, row[x]);
            x += run;
        }
    }
    PutU8(out, ESCAPE);
    PutU8(out, END_OF_LINE);
}

} // namespace

Bytes EncodeRle8(const Canvas& canvas) {
    Bytes out;
    const std::span<const std::uint8_t> pixels(canvas.pixels);
    for (int y = canvas.height - 1; y >= 0; --y) {
        EncodeRow(out, pixels.subspan(static_cast<std::size_t>(y * canvas.width),
                                      static_cast<std::size_t>(canvas.width)));
    }
    PutU8(out, ESCAPE);
    PutU8(out, END_OF_BITMAP);
    return out;
}

std::optional<Canvas> DecodeRle8(std::span<const std::uint8_t> data, int width, int height) {
    Canvas canvas = MakeCanvas(width, height, 0);
    int x = 0;
    int row = 0;
    std::size_t at = 0;
    // Running out of pairs before the end of bitmap leads to the empty result below the loop.
    while (at + 2 <= data.size()) {
        const unsigned first = data[at];
        const unsigned second = data[at + 1];
        at += 2;
        if (first != ESCAPE) {
            if (row >= height || x + static_cast<int>(first) > width) {
                return std::nullopt;
            }
            FillRect(canvas, x, height - 1 - row, static_cast<int>(first), 1,
                     static_cast<std::uint8_t>(second));
            x += static_cast<int>(first);
        } else if (second == END_OF_LINE) {
            ++row;
            x = 0;
        } else if (second == END_OF_BITMAP) {
            // Every row needs its end of line, or the count falls short and the data is refused. A
            // row may end early; its remaining pixels stay 0.
            return row == height ? std::optional<Canvas>(canvas) : std::nullopt;
        } else if (second == DELTA) {
            return std::nullopt;
        } else {
            // The padding byte is checked and skipped but not drawn: 5 indices occupy 6 bytes.
            const std::size_t padded = second + second % 2;
            if (row >= height || x + static_cast<int>(second) > width ||
                at + padded > data.size()) {
                return std::nullopt;
            }
            for (unsigned index = 0; index < second; ++index) {
                PutPixel(canvas, x++, height - 1 - row, data[at + index]);
            }
            at += padded;
        }
    }
    return std::nullopt;
}
