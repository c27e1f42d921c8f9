// The high-score table as the game holds it, and the name entered last: plain records, which
// scores/ reads, sorts and stores and attract/ draws.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace glomper {

constexpr int32_t HIGH_SCORE_ROWS = 10;
constexpr int32_t NAME_FIELD_SIZE = 24;
constexpr int32_t NAME_MAX_LENGTH = NAME_FIELD_SIZE - 1;
constexpr int32_t ENTRY_NAME_SIZE = 80;
constexpr int32_t ENTRY_NAME_MAX_LENGTH = ENTRY_NAME_SIZE - 2;

using NameField = std::array<char, NAME_FIELD_SIZE>;

struct HighScoreEntry {
    // NUL-terminated, at most 23 characters; the bytes after the terminator are kept as found.
    NameField name{};
    uint32_t score = 0;
};

using HighScoreTable = std::array<HighScoreEntry, HIGH_SCORE_ROWS>;

struct HighScores {
    HighScoreTable table{};
    // The name entered last in this run, at most 78 characters.
    std::array<char, ENTRY_NAME_SIZE> entryName{};
    // The stored table was there but could not be read at start, and why: it is then left as it
    // is for the whole run, never written over.
    bool storedUnreadable = false;
    std::string unreadableReason;
    // The stored table's bytes as this run last read or kept them, so that a table another copy
    // of the game saved since is told from this run's own.
    std::vector<uint8_t> storedBytes;
    // The entries of this run that no save has kept yet: a table another copy saved is taken
    // up with them put in again, so that they stay as shown until a save keeps them.
    std::vector<HighScoreEntry> unsaved;
};

} // namespace glomper
