#include "core/scores/high_score_file.h"

#include <cstdio>
#include <cstring>

namespace glomper {
namespace {

constexpr const char* TEMPORARY_FILE = "HIGHSCORE.DAT.new";

bool WriteWholeFile(const char* path, const HighScoreImage& image) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(image.data(), 1, image.size(), file) == image.size();
    const bool flushed = std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    return written && flushed && closed;
}

enum MoveResult { MOVE_DONE, MOVE_REFUSED, MOVE_HALF_DONE };

// Moves the complete file `from` over `to`. Where rename refuses to replace an existing file (the
// C library of Windows does), a `to` that is a file we may write goes first, then the rename. If
// that second rename fails, `from` is the only copy of the table left.
MoveResult MoveFileOver(const char* from, const char* to) {
    if (std::rename(from, to) == 0) {
        return MOVE_DONE;
    }
    std::FILE* existing = std::fopen(to, "r+b");
    if (existing == nullptr) {
        return MOVE_REFUSED;
    }
    std::fclose(existing);
    if (std::remove(to) != 0) {
        return MOVE_REFUSED;
    }
    return std::rename(from, to) == 0 ? MOVE_DONE : MOVE_HALF_DONE;
}

// The table file, or when it is missing, the complete new table a save left behind after
// removing the old file and before renaming the new one.
std::FILE* OpenTableFile() {
    std::FILE* file = std::fopen(HIGH_SCORE_FILE, "rb");
    return file != nullptr ? file : std::fopen(TEMPORARY_FILE, "rb");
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

void LoadHighScores(Game& game) {
    HighScoreTable& table = game.highScores.table;
    std::FILE* file = OpenTableFile();
    if (file != nullptr) {
        // A short file fills the table as far as it reaches; the rest stays as it was.
        HighScoreImage image = EncodeHighScores(table);
        const size_t read = std::fread(image.data(), 1, image.size(), file);
        std::fclose(file);
        if (read > 0) {
            table = DecodeHighScores(image);
        }
    } else {
        table = BuiltInHighScores();
    }
    game.status.displayedHighScore = table[0].score;
}

void SaveHighScores(Game& game) {
    HighScoreTable& table = game.highScores.table;
    SortHighScores(table);
    if (!WriteWholeFile(TEMPORARY_FILE, EncodeHighScores(table))) {
        std::remove(TEMPORARY_FILE);
    } else if (MoveFileOver(TEMPORARY_FILE, HIGH_SCORE_FILE) == MOVE_REFUSED) {
        std::remove(TEMPORARY_FILE);
    }
    game.status.displayedHighScore = table[0].score;
}

} // namespace glomper
