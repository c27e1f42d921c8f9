#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The pieces of the test driver.

// Writes the client area of a window as a binary PPM file; false when it cannot be read.
bool CaptureClient(HWND window, const std::string& path, int& width, int& height);

// Writes the sprite atlas "SPRITEIMAGES" of a program file as a binary PPM file.
bool DumpAtlas(const std::string& exe, const std::string& path);

// The resources of a program file, read as Windows reads them, as one line of JSON; an empty
// string when the file cannot be loaded.
std::string DumpResources(const std::string& path);

// A JSON string literal.
std::string JsonString(std::string_view text);
