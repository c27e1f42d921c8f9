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
    return "The high score just entered was not saved: the stored table could not be read (" +
           std::string(reason) + ") and is left as it is.";
}

std::string SaveProblem(std::string_view reason) {
    return "The high scores could not be saved (" + std::string(reason) +
           "). The table stays as shown while the game runs, and the next save tries again.";
}

std::string UnconfirmedProblem(std::string_view reason) {
    return "The high scores were saved, but the system did not confirm that they will outlast "
           "a power cut (" +
           std::string(reason) + ").";
}

// A name and score into entry 9 when the score earns a place there, then sorted.
void PutEntry(HighScoreTable& table, std::string_view name, uint32_t score) {
    if (!QualifiesForTable(table, score)) {
        return;
    }
    HighScoreEntry& last = table[HIGH_SCORE_ROWS - 1];
    last.score = score;
    StoreName(last.name, name);
    SortHighScores(table);
}

// The table as read over the one in memory: a short table fills the entries as far as it
// reaches, the rest stays as it was, and bytes past the table are never looked at. The
// entries no save has kept yet go in again.
void TakeUpBytes(HighScores& scores, const std::vector<uint8_t>& bytes) {
    HighScoreImage image = EncodeHighScores(scores.table);
    const size_t length = std::min(bytes.size(), image.size());
    std::copy_n(bytes.begin(), length, image.begin());
    scores.table = DecodeHighScores(image);
    scores.storedBytes = bytes;
    for (const HighScoreEntry& entry : scores.unsaved) {
        PutEntry(scores.table, NameOf(entry.name), entry.score);
    }
}

void ShowSorted(Game& game) {
    SortHighScores(game.highScores.table);
    game.status.displayedHighScore = game.highScores.table[0].score;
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
    // Held, so that what a cut-off save left is tidied while no other copy is saving; when it
    // cannot be held, the table is read all the same and nothing is tidied.
    platform.HoldHighScoreTable();
    const TableRead read = platform.ReadHighScoreTable();
    platform.ReleaseHighScoreTable();
    switch (read.status) {
    case TABLE_READ_DONE:
        TakeUpBytes(scores, read.bytes);
        break;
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

void TakeUpHighScores(Game& game, Platform& platform) {
    const TableRead read = platform.ReadHighScoreTable();
    if (read.status != TABLE_READ_DONE || read.bytes == game.highScores.storedBytes) {
        return;
    }
    TakeUpBytes(game.highScores, read.bytes);
    game.highScores.storedUnreadable = false;
    game.status.displayedHighScore = game.highScores.table[0].score;
}

void SaveHighScores(Game& game, Platform& platform) {
    HighScores& scores = game.highScores;
    ShowSorted(game);
    if (scores.storedUnreadable) {
        platform.TellProblem(UnsavedProblem(scores.unreadableReason));
        return;
    }
    const HighScoreImage image = EncodeHighScores(scores.table);
    const TableKeep keep = platform.KeepHighScoreTable(image);
    if (!keep.kept) {
        platform.TellProblem(SaveProblem(keep.reason));
        return;
    }
    scores.storedBytes.assign(image.begin(), image.end());
    scores.unsaved.clear();
    if (!keep.unconfirmed.empty()) {
        platform.TellProblem(UnconfirmedProblem(keep.unconfirmed));
    }
}

void EnterHighScore(Game& game, Platform& platform, std::string_view name, uint32_t score) {
    HighScores& scores = game.highScores;
    const TableKeep held = platform.HoldHighScoreTable();
    if (held.kept) {
        const TableRead stored = platform.ReadHighScoreTable();
        if (stored.status == TABLE_READ_FAILED) {
            scores.storedUnreadable = true;
            scores.unreadableReason = stored.reason;
        } else {
            scores.storedUnreadable = false;
        }
        // As this run last read or kept it, the table in memory is the newer one.
        if (stored.status == TABLE_READ_DONE && stored.bytes != scores.storedBytes) {
            TakeUpBytes(scores, stored.bytes);
        }
    }
    // Another copy's scores may have pushed this one out since the name was asked for.
    HighScoreEntry entry;
    StoreName(entry.name, name);
    entry.score = score;
    scores.unsaved.push_back(entry);
    PutEntry(scores.table, name, score);
    if (!held.kept) {
        ShowSorted(game);
        platform.TellProblem(SaveProblem(held.reason));
        return;
    }
    SaveHighScores(game, platform);
    platform.ReleaseHighScoreTable();
}

} // namespace glomper
