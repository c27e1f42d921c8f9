// The back buffer's direct drawing against GDI's own: tiles, fills, pixels and stamped texts must
// leave exactly the pixels BitBlt, SetPixel and TextOutA leave, edges and clipping included.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "win32/inked_areas.h"
#include "win32/pixel_bitmap.h"
#include "win32/text_stamps.h"

namespace {

using namespace glomper::win32;

constexpr uint32_t VISIBLE = 0xFFFFFF;

// Two back buffers of the game's size with the same random picture: one drawn into directly,
// one by GDI.
struct TwinBuffers : testing::Test {
    PixelBitmap direct;
    PixelBitmap gdi;
    PixelBitmap atlas;
    InkedAreas inked;
    std::mt19937 random{20240607};

    void SetUp() override {
        HDC screen = CreateCompatibleDC(nullptr);
        CreatePixelBitmap(direct, screen, 400, 420);
        CreatePixelBitmap(gdi, screen, 400, 420);
        CreatePixelBitmap(atlas, screen, 200, 160);
        DeleteDC(screen);
        ASSERT_NE(direct.pixels, nullptr);
        ASSERT_NE(gdi.pixels, nullptr);
        ASSERT_NE(atlas.pixels, nullptr);
        Scramble(atlas);
        Scramble(direct);
        std::copy(direct.pixels, direct.pixels + 400 * 420, gdi.pixels);
        for (PixelBitmap* bitmap : {&direct, &gdi}) {
            SetTextColor(bitmap->dc, RGB(255, 255, 255));
            SetBkMode(bitmap->dc, TRANSPARENT);
        }
    }
    void TearDown() override {
        DestroyPixelBitmap(direct);
        DestroyPixelBitmap(gdi);
        DestroyPixelBitmap(atlas);
    }

    void Scramble(PixelBitmap& bitmap) {
        for (int32_t i = 0; i < bitmap.width * bitmap.height; ++i) {
            bitmap.pixels[i] = random() & VISIBLE;
        }
    }

    // Stars: black with a few white pixels, the background the attract screens' texts lie on.
    void Starfield() {
        std::fill(direct.pixels, direct.pixels + 400 * 420, 0u);
        for (int32_t i = 0; i < 4000; ++i) {
            direct.pixels[random() % (400 * 420)] = VISIBLE;
        }
        std::copy(direct.pixels, direct.pixels + 400 * 420, gdi.pixels);
    }

    // The first pixel that differs, as "(x, y) direct 0x.. gdi 0x..", or empty.
    std::string FirstDifference() {
        GdiFlush();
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
        CopyPixels(atlas, p.srcX, p.srcY, direct, p.x, p.y, 20, 20);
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
        FillPixels(direct, r.left, r.top, r.right, r.bottom, 0);
        BitBlt(gdi.dc, r.left, r.top, r.right, r.bottom, nullptr, 0, 0, BLACKNESS);
        EXPECT_EQ(FirstDifference(), "") << "fill at (" << r.left << ", " << r.top << ")";
    }
}

TEST_F(TwinBuffers, PixelsAsSetPixel) {
    const POINT points[] = {{0, 0}, {399, 419}, {400, 10}, {-1, 10}, {10, 420}, {10, -1}, {7, 8}};
    for (const POINT& point : points) {
        for (const uint32_t rgb : {0xFFFFFFu, 0x000000u, 0x123456u}) {
            SetPixelAt(direct, point.x, point.y, rgb);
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
    for (const bool stars : {false, true}) {
        if (stars) {
            Starfield();
        }
        TextStamps stamps;
        // Twice: first drawn and stamped, then from the stamp.
        for (int round = 0; round < 2; ++round) {
            for (const Writing& w : WRITINGS) {
                stamps.Draw(direct, w.x, w.y, w.text, inked);
                TextOutA(gdi.dc, w.x, w.y, w.text, static_cast<int>(std::string(w.text).size()));
                EXPECT_EQ(FirstDifference(), "")
                    << "\"" << w.text << "\" at (" << w.x << ", " << w.y << ") round " << round
                    << (stars ? " over stars" : " over noise");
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
            stamps.Draw(direct, 160, score * 2, text, inked);
            TextOutA(gdi.dc, 160, score * 2, text.c_str(), static_cast<int>(text.size()));
        }
        EXPECT_EQ(FirstDifference(), "") << "round " << round;
    }
}

// Frames as the attract screens draw them (blackened, stars, a border of tiles, texts inside
// it) and as the playfield does (more tiles than are kept as areas). Blackening only the inked
// areas must leave what blackening every pixel leaves.
TEST_F(TwinBuffers, BlackeningTheInkedAreasAsBlackness) {
    const Writing texts[] = {{200, 70, "SHADOW"},
                             {130, 30, "HIGH SCORE TABLE"},
                             {100, 380, "Written by the Glomper team"},
                             {100, 75, "9990"},
                             {30, 100, "quietly jumping, (gjpqy)!"}};
    Starfield();
    inked.AddAll();
    TextStamps stamps;
    for (int frame = 0; frame < 6; ++frame) {
        inked.Blacken(direct);
        BitBlt(gdi.dc, 0, 0, 400, 420, nullptr, 0, 0, BLACKNESS);
        ASSERT_EQ(FirstDifference(), "") << "blackened before frame " << frame;
        for (int star = 0; star < 20; ++star) {
            const int32_t x = static_cast<int32_t>(random() % 410), y = random() % 420;
            SetPixelAt(direct, x, y, VISIBLE);
            inked.Add(x, y, 1, 1);
            SetPixel(gdi.dc, x, y, RGB(255, 255, 255));
        }
        const bool playfield = frame % 3 == 2;
        for (int cell = 0; cell < 420; ++cell) {
            const int32_t x = 20 * (cell % 20), y = 20 * (cell / 20);
            const bool border = x == 0 || x == 380 || y == 0 || y == 400;
            if (!playfield && !border) {
                continue;
            }
            const int32_t srcX = 20 * static_cast<int32_t>(random() % 10), srcY = 20 * (cell % 8);
            CopyPixels(atlas, srcX, srcY, direct, x, y, 20, 20);
            inked.Add(x, y, 20, 20);
            BitBlt(gdi.dc, x, y, 20, 20, atlas.dc, srcX, srcY, SRCCOPY);
        }
        for (const Writing& w : texts) {
            stamps.Draw(direct, w.x, w.y, w.text, inked);
            TextOutA(gdi.dc, w.x, w.y, w.text, static_cast<int>(std::string(w.text).size()));
        }
        ASSERT_EQ(FirstDifference(), "") << "frame " << frame;
    }
}

} // namespace
