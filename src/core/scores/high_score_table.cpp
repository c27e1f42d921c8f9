/*
 * Holds the rules of the ten-row score table: how names sit in fixed fields, how rows are ordered
 * and when a score earns a place. Names are read through NameOf and written through StoreName,
 * which keep to the same length limit.
 */
#include "core/scores/high_score_table.h"

#include <algorithm>

namespace glomper {
namespace {

HighScoreTable MakeBuiltIns() {
    constexpr std::pair<std::string_view, uint32_t> ROWS[HIGH_SCORE_ROWS] = {
        {"Ivo Brannet", 5000}, {"Pella Voss", 4510}, {"Quorvel", 4050}, {"Dravenn", 3940},
        {"Wix", 3730},         {"Torvik", 3030},     {"Jod", 2080},     {"Brom", 1090},
        {"Fenn", 900},         {"Ulo", 400},
    };
    HighScoreTable table{};
    for (int32_t i = 0; i < HIGH_SCORE_ROWS; ++i) {
        StoreName(table[i].name, ROWS[i].first);
        table[i].score = ROWS[i].second;
    }
    return table;
}

void SwapEntries(HighScoreEntry& a, HighScoreEntry& b) {
    NameField held{};
    StoreName(held, NameOf(a.name));
    StoreName(a.name, NameOf(b.name));
    StoreName(b.name, NameOf(held));
    std::swap(a.score, b.score);
}

} // namespace

std::string_view NameOf(const NameField& field) {
    const auto end = std::find(field.begin(), field.begin() + NAME_MAX_LENGTH, '\0');
    return {field.data(), static_cast<size_t>(end - field.begin())};
}

void StoreName(NameField& field, std::string_view name) {
    const size_t length = std::min(name.size(), static_cast<size_t>(NAME_MAX_LENGTH));
    std::copy_n(name.begin(), length, field.begin());
    // A name cut to the limit puts its terminator at index NAME_MAX_LENGTH, so the field needs one
    // byte more than that.
    field[length] = '\0';
}

const HighScoreTable& BuiltInHighScores() {
    static const HighScoreTable table = MakeBuiltIns();
    return table;
}

// Scores 10, 30, 20 become 30, 10, 20 and then 30, 20, 10. Rows with equal scores can still change
// order when a better one is swapped past them.
void SortHighScores(HighScoreTable& table) {
    for (int32_t i = 0; i < HIGH_SCORE_ROWS - 1; ++i) {
        for (int32_t j = i + 1; j < HIGH_SCORE_ROWS; ++j) {
            if (table[j].score > table[i].score) {
                SwapEntries(table[i], table[j]);
            }
        }
    }
}

// Reads the last row as the lowest, so the table must already be sorted.
bool QualifiesForTable(const HighScoreTable& table, uint32_t score) {
    return score >= table[HIGH_SCORE_ROWS - 1].score;
}

} // namespace glomper
