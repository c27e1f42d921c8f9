#include "core/scores/high_score_file.h"

#include "core/scores/high_score_table.h"
#include <algorithm>
#include <cstring>
#include <string>

namespace glomper {
namespace {

std::string ReadProblem(std::string_view reason) {
    return "The high scores could not be read (" + std::string(reason) +
           "). The built-in table is shown, and the stored one is left as it is.";
}

std::string UnsavedProblem(std::string_view reason) {
    return "The new high score was not saved: the stored table could not be read (" +
           std::string(reason) + ") and is left as it is.";
}

std::string SaveProblem(std::string_view reason) {
    return "The high scores could not be saved (" + std::string(reason) +
           "). The table stays as shown while the game runs, and the next save tries again.";
}

} // namespace

HighScoreImage EncodeHighScores(const HighScoreTable& table) {
    HighScoreImage image{};
    for (int32_t i = 0; i < HIGH_SCORE_ROWS; ++i) {
        uint8_t* record = image.data() + RECORD_SIZE * i;
        std::memcpy(record, table[i].name.data(), NAME_FIELD_SIZE);
        for (int32_t b = 0; b < 4; ++b) {
            record[NAME_FIELD_SIZE + b] = static_cast<uint8_t>(table[i].score >> (8 * b));
        }
    }
    return image;
}

HighScoreTable DecodeHighScores(const HighScoreImage& image) {
    HighScoreTable table{};
    for (int32_t i = 0; i < HIGH_SCORE_ROWS; ++i) {
        const uint8_t* record = image.data() + RECORD_SIZE * i;
        std::memcpy(table[i].name.data(), record, NAME_FIELD_SIZE);
        uint32_t score = 0;
        for (int32_t b = 0; b < 4; ++b) {
            score |= static_cast<uint32_t>(record[NAME_FIELD_SIZE + b]) << (8 * b);
        }
        table[i].score = score;
    }
    return table;
}

void LoadHighScores(Game& game, Platform& platform) {
    HighScores& scores = game.highScores;
    const TableRead read = platform.ReadHighScoreTable();
    switch (read.status) {
    case TABLE_READ_DONE: {
        // A short table fills the entries as far as it reaches; the rest stays as it was, and
        // bytes past the table are never looked at.
        HighScoreImage image = EncodeHighScores(scores.table);
        const size_t length = std::min(read.bytes.size(), image.size());
        std::copy_n(read.bytes.begin(), length, image.begin());
        scores.table = DecodeHighScores(image);
        break;
    }
    case TABLE_READ_FAILED:
        scores.storedUnreadable = true;
        scores.unreadableReason = read.reason;
        platform.TellProblem(ReadProblem(read.reason));
        scores.table = BuiltInHighScores();
        break;
    case TABLE_READ_NONE:
        scores.table = BuiltInHighScores();
        break;
    }
    game.status.displayedHighScore = scores.table[0].score;
}

void SaveHighScores(Game& game, Platform& platform) {
    HighScores& scores = game.highScores;
    SortHighScores(scores.table);
    game.status.displayedHighScore = scores.table[0].score;
    if (scores.storedUnreadable) {
        platform.TellProblem(UnsavedProblem(scores.unreadableReason));
        return;
    }
    const HighScoreImage image = EncodeHighScores(scores.table);
    const TableKeep keep = platform.KeepHighScoreTable(image);
    if (!keep.kept) {
        platform.TellProblem(SaveProblem(keep.reason));
    }
}

} // namespace glomper
