// Any bytes as a glomper-replay script: the run ends as the program would with exit code 0,
// 1 or 2, with a message exactly when it is not 0, and without a crash, a hang or a sanitizer
// report. Each input starts a fresh game in a folder that holds only the game's media, and may
// run a number of ticks bounded by its length, so that `tick 2000000000` is refused rather
// than run for an hour. Few ticks keep the runs quick; `wait` and `clock` reach the timed
// phases without them.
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

#include "headless/replay/script_runner.h"
#include "work_folder.h"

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
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // `frame` writes a file of any name; one with a folder in it could land anywhere.
    if (text.find_first_of("/\\") != std::string::npos) {
        return 0;
    }
    RemoveAllButMedia();
    auto session = std::make_unique<glomper::ReplaySession>();
    glomper::StartSession(*session);
    session->ticksLeft = TICKS_PER_INPUT + size / BYTES_PER_TICK;
    std::istringstream script(text);
    std::ostringstream out;
    std::string error;
    const int code = glomper::ExitCodeOf(glomper::RunScript(script, out, *session, error));
    const bool explained = code == 0 ? error.empty() : error.rfind("line ", 0) == 0;
    if ((code != 0 && code != 1 && code != 2) || !explained) {
        std::abort();
    }
    return 0;
}
