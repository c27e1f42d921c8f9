// Any bytes as the high-score file: loading them and saving the table must be safe, write
// exactly 280 bytes, and load back as the table that was saved.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/scores/high_score_file.h"
#include "headless/headless_platform.h"
#include "work_folder.h"

namespace {

void WriteBytes(const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(glomper::HIGH_SCORE_FILE, "wb");
    if (file == nullptr) {
        std::abort();
    }
    if (size > 0) {
        std::fwrite(data, 1, size, file);
    }
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const auto folder = MakeWorkFolder("glomper-fuzz");
    std::filesystem::current_path(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteBytes(data, size);
    glomper::Game game;
    glomper::HeadlessPlatform platform;
    glomper::LoadHighScores(game, platform);
    glomper::SaveHighScores(game, platform);
    if (std::filesystem::file_size(glomper::HIGH_SCORE_FILE) != 280) {
        std::abort();
    }
    glomper::Game reloaded;
    glomper::LoadHighScores(reloaded, platform);
    if (glomper::EncodeHighScores(reloaded.highScores.table) !=
            glomper::EncodeHighScores(game.highScores.table) ||
        game.status.displayedHighScore != game.highScores.table[0].score ||
        !platform.problems.empty()) {
        std::abort();
    }
    return 0;
}
