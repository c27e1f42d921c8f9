#pragma once

#include <array>
#include <cstdint>

#include "core/game.h"

namespace glomper {

constexpr const char* HIGH_SCORE_FILE = "HIGHSCORE.DAT";
constexpr int32_t RECORD_SIZE = 28;
constexpr int32_t HIGH_SCORE_FILE_SIZE = RECORD_SIZE * HIGH_SCORE_ROWS;

using HighScoreImage = std::array<uint8_t, HIGH_SCORE_FILE_SIZE>;

// The file's bytes: each entry's 24-byte name field, then its score little-endian.
HighScoreImage EncodeHighScores(const HighScoreTable& table);
HighScoreTable DecodeHighScores(const HighScoreImage& image);

// Reads the table from the current directory's file, or takes the built-in entries.
void LoadHighScores(Game& game);
// Sorts the table and writes it. The new file replaces the old one only once it is
// completely written, so a failed save leaves the previous file as it was.
void SaveHighScores(Game& game);

} // namespace glomper
