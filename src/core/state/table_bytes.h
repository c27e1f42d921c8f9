#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/state/high_scores.h"

namespace glomper {

// The high-score table as stored, under this name wherever a machine keeps it: each entry's
// 24-byte name field, then its score little-endian.
constexpr const char* HIGH_SCORE_FILE = "HIGHSCORE.DAT";
constexpr int32_t RECORD_SIZE = NAME_FIELD_SIZE + 4;
constexpr size_t HIGH_SCORE_FILE_SIZE = RECORD_SIZE * HIGH_SCORE_ROWS;

using HighScoreImage = std::array<uint8_t, HIGH_SCORE_FILE_SIZE>;

} // namespace glomper
