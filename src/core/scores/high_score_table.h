#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/high_scores.h"

namespace glomper {

// The name a field holds: up to its first NUL, or its first 23 bytes when it has none.
std::string_view NameOf(const NameField& field);

// Stores a name: its first 23 characters and a terminator; the bytes after stay as they were.
void StoreName(NameField& field, std::string_view name);

// The ten entries used when there is no file.
const HighScoreTable& BuiltInHighScores();

// Best first by exchange sort; equal scores are never swapped.
void SortHighScores(HighScoreTable& table);

// Whether `score` earns a place: it is at least entry 9's score, whatever entry 9 holds.
bool QualifiesForTable(const HighScoreTable& table, uint32_t score);

} // namespace glomper
