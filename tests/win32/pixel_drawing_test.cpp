// The back buffer's direct drawing against GDI's own: tiles, fills, pixels and stamped texts must
// leave exactly the pixels BitBlt, SetPixel and TextOutA leave, edges and clipping included.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "win32/back_buffer.h"
#include "win32/pixel_bitmap.h"
#include "win32/text_stamps.h"

namespace {

using namespace glomper::win32;

constexpr uint32_t VISIBLE = 0xFFFFFF;

// Two frames of the game's size with the same random picture: the back buffer, drawn into
// directly, and a bitmap drawn into by GDI.
struct TwinBuffers : testing::Test {
    BackBuffer frame;
    PixelBitmap gdi;
    PixelBitmap atlas;
    std::mt19937 random{20240607};

    void SetUp() override {
        HDC screen = CreateCompatibleDC(nullptr);
        frame.Create(screen, 400, 420);
        CreatePixelBitmap(gdi, screen, 400, 420);
        CreatePixelBitmap(atlas, screen, 200, 160);
        DeleteDC(screen);
        ASSERT_NE(gdi.pixels, nullptr);
        ASSERT_NE(atlas.pixels, nullptr);
        ASSERT_EQ(frame.Width(), 400);
        Scramble(atlas);
        Scramble(frame.OpenAll());
        std::copy(frame.Settled().pixels, frame.Settled().pixels + 400 * 420, gdi.pixels);
        for (HDC dc : {frame.DeviceContext(), gdi.dc}) {
            SetTextColor(dc, RGB(255, 255, 255));
            SetBkMode(dc, TRANSPARENT);
        }
    }
    void TearDown() override {
        DestroyPixelBitmap(gdi);
        DestroyPixelBitmap(atlas);
    }

    void Scramble(PixelBitmap& bitmap) {
        for (int32_t i = 0; i < bitmap.width * bitmap.height; ++i) {
            bitmap.pixels[i] = random() & VISIBLE;
        }
    }

    // Stars: black with a few white pixels, the background the attract screens' texts lie on.
    void Starfield(int32_t stars = 4000) {
        PixelBitmap& pixels = frame.OpenAll();
        std::fill(pixels.pixels, pixels.pixels + 400 * 420, 0u);
        for (int32_t i = 0; i < stars; ++i) {
            pixels.pixels[random() % (400 * 420)] = VISIBLE;
        }
        std::copy(pixels.pixels, pixels.pixels + 400 * 420, gdi.pixels);
    }

    // The first pixel that differs, as "(x, y) direct RRGGBB gdi RRGGBB", or empty.
    std::string FirstDifference() {
        GdiFlush();
        const PixelBitmap& direct = frame.Settled();
        for (int32_t i = 0; i < 400 * 420; ++i) {
            if ((direct.pixels[i] & VISIBLE) != (gdi.pixels[i] & VISIBLE)) {
                char text[64] = {};
                std::snprintf(text, sizeof text, "(%d, %d) direct %06x gdi %06x", i % 400, i / 400,
                              direct.pixels[i] & VISIBLE, gdi.pixels[i] & VISIBLE);
                return text;
            }
        }
        return "";
    }
};

struct Placement {
    int32_t srcX, srcY, x, y;
};

TEST_F(TwinBuffers, TileCopiesAsBitBlt) {
    const Placement placements[] = {
        {0, 0, 0, 0},        {20, 40, 180, 200}, {180, 140, 380, 400}, // whole squares
        {40, 0, -7, 100},    {40, 0, 100, -13},  {60, 20, 391, 50},    // past the buffer's edges
        {60, 20, 50, 409},   {0, 0, -19, -19},   {0, 0, 400, 0},       // and wholly outside it
        {0, 0, 0, 420},      {190, 20, 10, 10},  {20, 150, 30, 30},    // past the atlas's edges
        {-5, -9, 60, 60},    {200, 0, 90, 90},   {0, 160, 120, 120},   // and wholly outside it
        {195, 155, -3, 417},
    };
    for (const Placement& p : placements) {
        CopyPixels(atlas, p.srcX, p.srcY, frame.OpenAll(), p.x, p.y, 20, 20);
        BitBlt(gdi.dc, p.x, p.y, 20, 20, atlas.dc, p.srcX, p.srcY, SRCCOPY);
        EXPECT_EQ(FirstDifference(), "")
            << "tile from (" << p.srcX << ", " << p.srcY << ") to (" << p.x << ", " << p.y << ")";
    }
}

TEST_F(TwinBuffers, BlackFillsAsBlackness) {
    const RECT fills[] = {{0, 400, 400, 20},
                          {-10, -10, 30, 40},
                          {390, 410, 50, 50},
                          {100, 100, 0, 10},
                          {0, 0, 400, 420}};
    for (const RECT& r : fills) {
        FillPixels(frame.OpenAll(), r.left, r.top, r.right, r.bottom, 0);
        BitBlt(gdi.dc, r.left, r.top, r.right, r.bottom, nullptr, 0, 0, BLACKNESS);
        EXPECT_EQ(FirstDifference(), "") << "fill at (" << r.left << ", " << r.top << ")";
    }
}

TEST_F(TwinBuffers, PixelsAsSetPixel) {
    const POINT points[] = {{0, 0}, {399, 419}, {400, 10}, {-1, 10}, {10, 420}, {10, -1}, {7, 8}};
    for (const POINT& point : points) {
        for (const uint32_t rgb : {0xFFFFFFu, 0x000000u, 0x123456u}) {
            SetPixelAt(frame.OpenAll(), point.x, point.y, rgb);
            SetPixel(gdi.dc, point.x, point.y, RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
            EXPECT_EQ(FirstDifference(), "") << "pixel at (" << point.x << ", " << point.y << ")";
        }
    }
}

struct Writing {
    int32_t x, y;
    const char* text;
};

// The game's texts and some with descenders and punctuation, inside and across the edges.
constexpr Writing WRITINGS[] = {
    {200, 70, "SHADOW"},
    {130, 30, "HIGH SCORE TABLE"},
    {100, 380, "Written by the Glomper team"},
    {160, 400, "SCORE:000120"},
    {10, 400, "HIGH:004250"},
    {200, 100, "quietly jumping, (gjpqy)!"},
    {100, 75, "9990"},
    {200, 75, ""},
    {-9, 50, "LEFT EDGE"},
    {370, 60, "RIGHT EDGE"},
    {150, -6, "TOP EDGE"},
    {150, 413, "BOTTOM EDGE"},
    {-40, -40, "OUTSIDE"},
};

TEST_F(TwinBuffers, StampedTextsAsTextOut) {
    for (const char* under : {"noise", "stars", "black"}) {
        if (under != std::string("noise")) {
            Starfield(under == std::string("stars") ? 4000 : 0);
        }
        TextStamps stamps;
        // Twice: first drawn and stamped, then from the stamp; over black, each text is drawn
        // on a blackened frame.
        for (int round = 0; round < 2; ++round) {
            for (const Writing& w : WRITINGS) {
                if (under == std::string("black")) {
                    Starfield(0);
                }
                stamps.Draw(frame, w.x, w.y, w.text);
                TextOutA(gdi.dc, w.x, w.y, w.text, static_cast<int>(std::string(w.text).size()));
                EXPECT_EQ(FirstDifference(), "") << "\"" << w.text << "\" at (" << w.x << ", "
                                                 << w.y << ") round " << round << " over " << under;
            }
        }
    }
}

TEST_F(TwinBuffers, ManyDifferentTextsAsTextOut) {
    // More texts than are kept at once, as a game's scores make: each still right.
    Starfield();
    TextStamps stamps;
    for (int round = 0; round < 2; ++round) {
        for (int score = 0; score < 200; score += 2) {
            const std::string text = "SCORE:" + std::to_string(1000 + score);
            stamps.Draw(frame, 160, score * 2, text);
            TextOutA(gdi.dc, 160, score * 2, text.c_str(), static_cast<int>(text.size()));
        }
        EXPECT_EQ(FirstDifference(), "") << "round " << round;
    }
}

// Frames as the game draws them: the attract screens (blackened, stars moved by erasing and
// drawing, a border of tiles, pictures and texts inside it, the two screens in turn) and the
// playfield (tiles everywhere, the status strip blackened and written on, a tile off the
// grid). The back buffer must show what plain drawing shows after every frame.
TEST_F(TwinBuffers, FramesAsPlainDrawing) {
    // Beside the pictures, as the game's texts are: over black and the stars only.
    const std::vector<Writing> texts = {{200, 70, "SHADOW"},
                                        {130, 30, "HIGH SCORE TABLE"},
                                        {100, 380, "Written by the Glomper team"},
                                        {100, 250, "9990"},
                                        {30, 300, "quietly jumping, (gjpqy)!"}};
    // The playfield's on the status strip, blackened first.
    const std::vector<Writing> strip = {{160, 400, "SCORE:000120"}, {10, 400, "HIGH:004250"}};
    TextStamps stamps;
    POINT stars[20] = {};
    for (POINT& star : stars) {
        star = {static_cast<LONG>(random() % 400), static_cast<LONG>(random() % 420)};
    }
    auto tile = [&](int32_t srcX, int32_t srcY, int32_t x, int32_t y) {
        frame.CopyTile(atlas, srcX, srcY, x, y);
        BitBlt(gdi.dc, x, y, 20, 20, atlas.dc, srcX, srcY, SRCCOPY);
    };
    auto pixel = [&](int32_t x, int32_t y, uint32_t rgb) {
        frame.PutPixel(x, y, rgb);
        SetPixel(gdi.dc, x, y, RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
    };
    auto blacken = [&](int32_t x, int32_t y, int32_t width, int32_t height) {
        frame.FillBlack(x, y, width, height);
        BitBlt(gdi.dc, x, y, width, height, nullptr, 0, 0, BLACKNESS);
    };
    for (int number = 0; number < 11; ++number) {
        const bool playfield = number % 4 == 3;
        const int screen = number / 2 % 2;
        if (!playfield) {
            blacken(0, 0, 400, 420);
        }
        for (POINT& star : stars) {
            pixel(star.x, star.y, 0);
            star.x = star.x <= 5 ? 400 : star.x - 2 - static_cast<LONG>(random() % 4) * 2;
            pixel(star.x, star.y, VISIBLE);
        }
        for (int32_t cell = 0; cell < 420; ++cell) {
            const int32_t x = 20 * (cell % 20), y = 20 * (cell / 20);
            const bool border = x == 0 || x == 380 || y == 0 || y == 400;
            const bool picture = screen == 0 && x >= 100 && x < 160 && y >= 60 && y < 220;
            if (playfield || border || picture) {
                tile(20 * ((cell + number * playfield) % 10), 20 * (border ? 0 : cell % 8), x, y);
            }
        }
        if (playfield) {
            tile(40, 20, 33, 47);
            blacken(150, 150, 30, 30);
            blacken(0, 400, 400, 20);
        }
        for (const Writing& w : playfield ? strip : texts) {
            stamps.Draw(frame, w.x, w.y, w.text);
            TextOutA(gdi.dc, w.x, w.y, w.text, static_cast<int>(std::string(w.text).size()));
        }
        ASSERT_EQ(FirstDifference(), "") << "frame " << number;
    }
    // The stars erased over what the last frame drew, without blackening first.
    for (const POINT& star : stars) {
        pixel(star.x, star.y, 0);
    }
    EXPECT_EQ(FirstDifference(), "") << "the stars erased";
}

} // namespace
