#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

// The pieces of the test driver.

// Pixels, RGB row by row from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

// The top-left width by height pixels of a DC.
bool ReadPicture(HDC source, int width, int height, Picture& picture);
// Sets the top-left pixels of the bitmap selected into a DC.
bool PutPicture(HDC target, const Picture& picture);
bool WritePpm(const std::string& path, const Picture& picture);
bool ReadPpm(const std::string& path, Picture& picture);

// The client area of a window as the screen shows it; false when it cannot be read.
bool ReadClient(HWND window, Picture& picture);

// Writes the sprite atlas "SPRITEIMAGES" of a program file as a binary PPM file.
bool DumpAtlas(const std::string& exe, const std::string& path);

struct PlacedText {
    int x = 0;
    int y = 0;
    std::string text;
};

// Draws the texts at their top-left positions over a PPM picture as the program draws text, and
// writes the result; `font` is set to the default font's height and face name.
bool DrawTexts(const std::string& in, const std::string& out, const std::vector<PlacedText>& texts,
               std::string& font);

// Watches a window's client area for `frames` changes or `seconds`, whichever comes first; one
// line of text for the harness (see Watch in frames.cpp).
std::string Watch(HWND window, int frames, double seconds);

// The resources of a program file, read as Windows reads them, as one line of JSON; an empty
// string when the file cannot be loaded.
std::string DumpResources(const std::string& path);

// A JSON string literal.
std::string JsonString(std::string_view text);
