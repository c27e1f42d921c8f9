#pragma once

#include <cstddef>
#include <cstdint>

#include "render/changed_areas.h"

// What the page's script does for the game (host_library.js). Texts are 8-bit strings as the
// game holds them; the page converts them from and to the Windows code page.
extern "C" {
uint32_t glomper_tick_count(void);
// `pixels` is the back buffer's RGBA bytes, or null for blackness; `areas` the `areaCount`
// areas where it differs from the picture before, or a count of -1 when all of it may.
void glomper_present(const uint8_t* pixels, int32_t width, int32_t height, int32_t clientWidth,
                     int32_t clientHeight, const glomper::Area* areas, int32_t areaCount);
uint32_t glomper_open_music(const char* file);
void glomper_play_music(uint32_t deviceId);
void glomper_close_music(uint32_t deviceId);
void glomper_play_effect(const char* file);
// How long an effect plays, in ms.
uint32_t glomper_effect_length(const char* file);
void glomper_show_version_box(const char* text);
// The About box, its heading naming the page as its target.
void glomper_show_about_box(const char* heading);
// The stored table's bytes, or when `failed` is set the reason it could not be read, in memory
// from malloc with their length in `length`; null when there is no table.
uint8_t* glomper_read_table(size_t* length, int32_t* failed);
// Null when the page kept the table; else the reason, in memory from malloc.
char* glomper_keep_table(const uint8_t* bytes, size_t length);
void glomper_tell_problem(const char* text, size_t length);
// The rows' replays the page keeps, in memory from malloc with their length; null when none.
uint8_t* glomper_read_row_replays(size_t* length);
void glomper_keep_row_replays(const uint8_t* bytes, size_t length);
}
