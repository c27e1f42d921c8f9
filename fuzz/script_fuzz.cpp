// Any bytes as a glomper-replay script: the run ends as the program would with exit code 0,
// 1 or 2, with a message exactly when it is not 0, and without a crash, a hang or a sanitizer
// report. Each input starts a fresh game in a folder that holds only the game's media, and may
// run a number of ticks bounded by its length, so that `tick 2000000000` is refused rather
// than run for an hour. Few ticks keep the runs quick; `wait` and `clock` reach the timed
// phases without them.
//
// Built with GLOMPER_FAILING_FILES, the first bytes of an input also choose which of the
// store's calls on the high-score table fail and with what error; the script runs from a known
// table without failures, then with them, and the two runs are compared (CheckUnderFaults).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/scores/high_score_file.h"
#include "core/scores/high_score_table.h"
#include "headless/replay/script_runner.h"
#include "work_folder.h"

#ifdef GLOMPER_FAILING_FILES
#include <cerrno>
#include <cstring>
#include <iterator>

#include "failing_file_calls.h"
#endif

namespace {

constexpr uint64_t TICKS_PER_INPUT = 64;
constexpr uint64_t BYTES_PER_TICK = 8;

// The media files, as res/media.txt lists them, copied once into the fuzzing folder.
std::vector<std::string> media;

void ReadMediaList(const std::filesystem::path& resources) {
    std::ifstream listing(resources / "media.txt");
    for (std::string line; std::getline(listing, line);) {
        if (!line.empty() && line[0] != '#') {
            media.push_back(line);
        }
    }
    if (media.empty()) {
        std::abort();
    }
}

bool IsMedia(const std::filesystem::path& file) {
    return std::find(media.begin(), media.end(), file.filename().string()) != media.end();
}

// What an earlier input left (its high-score file, its frames) must not change this one's run.
void RemoveAllButMedia() {
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        if (!IsMedia(entry.path())) {
            std::filesystem::remove_all(entry.path());
        }
    }
}

// One run of a script from a fresh game, which must end as the program would; whether it told
// a problem.
bool RunChecked(const std::string& text) {
    auto session = std::make_unique<glomper::ReplaySession>();
    glomper::StartSession(*session);
    session->ticksLeft = TICKS_PER_INPUT + text.size() / BYTES_PER_TICK;
    std::istringstream script(text);
    std::ostringstream out;
    std::string error;
    const int code = glomper::ExitCodeOf(glomper::RunScript(script, out, *session, error));
    const bool explained = code == 0 ? error.empty() : error.rfind("line ", 0) == 0;
    if ((code != 0 && code != 1 && code != 2) || !explained) {
        std::abort();
    }
    return !session->platform.problems.empty();
}

#ifdef GLOMPER_FAILING_FILES
// The table each run starts with: low scores, so that any game's end enters it.
std::string StartingTable() {
    glomper::HighScoreTable table = glomper::BuiltInHighScores();
    for (int32_t i = 0; i < glomper::HIGH_SCORE_ROWS; ++i) {
        table[i].score = static_cast<uint32_t>(glomper::HIGH_SCORE_ROWS - i);
    }
    const glomper::HighScoreImage image = glomper::EncodeHighScores(table);
    return std::string(image.begin(), image.end());
}

std::string ReadTable() {
    std::ifstream file(glomper::HIGH_SCORE_FILE, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

constexpr int ERRORS[] = {ENOSPC, EIO, EACCES, EROFS, EINTR, EPERM};
constexpr size_t PLAN_SIZE = 9;
constexpr uint8_t MAX_FAILING_CALL = 63;

// The plan in the input's first bytes: which error, then eight numbers of calls that fail
// (those up to 63; a larger number names none).
failing_calls::Plan TakePlan(const uint8_t*& data, size_t& size) {
    failing_calls::Plan plan;
    if (size < PLAN_SIZE) {
        return plan;
    }
    plan.error = ERRORS[data[0] % std::size(ERRORS)];
    for (size_t i = 1; i < PLAN_SIZE; ++i) {
        if (data[i] <= MAX_FAILING_CALL) {
            plan.failing |= uint64_t{1} << data[i];
        }
    }
    data += PLAN_SIZE;
    size -= PLAN_SIZE;
    return plan;
}

void StartWith(const std::string& table) {
    RemoveAllButMedia();
    std::ofstream(glomper::HIGH_SCORE_FILE, std::ios::binary) << table;
}

// The script without failures, then with the plan's: the table is then whole, the starting one
// or one the run wrote, and if it is not the one the run without failures left, the run told a
// problem; a run in which nothing failed tells nothing.
void CheckUnderFaults(const std::string& text, const failing_calls::Plan& plan) {
    const std::string starting = StartingTable();
    StartWith(starting);
    const bool toldClean = RunChecked(text);
    const std::string clean = ReadTable();
    StartWith(starting);
    failing_calls::Arm(plan);
    const bool told = RunChecked(text);
    const int failed = failing_calls::Disarm();
    const std::string table = ReadTable();
    const std::vector<std::string>& written = failing_calls::Written();
    const bool wrote = std::find(written.begin(), written.end(), table) != written.end();
    if (toldClean || table.size() != glomper::HIGH_SCORE_FILE_SIZE ||
        !(wrote || table == starting) || (table != clean && !told) || (failed == 0 && told)) {
        std::abort();
    }
}
#endif

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::filesystem::path resources(GLOMPER_RES_DIR);
    ReadMediaList(resources);
    const auto folder = MakeWorkFolder("glomper-script-fuzz");
    for (const std::string& name : media) {
        std::filesystem::copy_file(resources / name, folder / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::current_path(folder);
#ifdef GLOMPER_FAILING_FILES
    failing_calls::Watch(std::filesystem::current_path().string(), glomper::HIGH_SCORE_FILE);
#endif
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
#ifdef GLOMPER_FAILING_FILES
    const failing_calls::Plan plan = TakePlan(data, size);
#endif
    // Paths too: `frame` writes only by a bare name into the work folder, the run's own.
    const std::string text(reinterpret_cast<const char*>(data), size);
#ifdef GLOMPER_FAILING_FILES
    CheckUnderFaults(text, plan);
#else
    RemoveAllButMedia();
    RunChecked(text);
#endif
    return 0;
}
