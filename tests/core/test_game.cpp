/*
 * Drives a game on the headless platform inside a temporary folder, one command or tick at a time.
 * TestGame's calls hand its game and platform to the core functions, and the platform's recorded
 * events then show what happened.
 */
#include "tests/core/test_game.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

#include "core/flow/game_tick.h"
#include "core/flow/resolve_tick.h"
#include "headless/waits.h"

namespace glomper::test {

ScopedFolder::ScopedFolder() : previous(std::filesystem::current_path()) {
    std::random_device device;
    path = std::filesystem::temp_directory_path() /
           ("glomper-test-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(path);
    // The current folder belongs to the whole process, so nested instances must end in reverse
    // order for each to restore the right one.
    std::filesystem::current_path(path);
}

ScopedFolder::~ScopedFolder() {
    std::filesystem::current_path(previous);
    std::error_code error;
    // Owner rights come back first, or a folder a test had locked could resist removal. The error
    // code keeps the destructor from throwing.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path, error);
}

TestGame::TestGame() {
    InitGame(game, platform);
}

void TestGame::StartPlaying() {
    NewGame(game, platform);
}

void TestGame::Tick(int32_t key) {
    KeyDown(game, key);
    // The clock moves a full period before the tick runs.
    platform.clock += TICK_PERIOD_MS;
    TickSettled(game, platform);
}

void TestGame::Resolve() {
    ResolveTick(game, platform);
    SettleWaits(game, platform, CurrentWait(game));
}

int TestGame::EventCount(EventKind kind, const std::string& name) const {
    int count = 0;
    for (const PlatformEvent& event : platform.events) {
        if (event.kind == kind && (name.empty() || event.name == name)) {
            ++count;
        }
    }
    return count;
}

TileIndex TileOf(const TileCopy& copy) {
    // Tiles count from 1: the square at (0, 0) is tile 1, and the one below it 1 + ATLAS_COLUMNS.
    return 1 + copy.srcX / TILE_SIZE + ATLAS_COLUMNS * (copy.srcY / TILE_SIZE);
}

bool AllBlack(const FrameBuffer& frame) {
    return std::all_of(frame.pixels.begin(), frame.pixels.end(),
                       [](uint32_t pixel) { return RgbOf(pixel) == 0; });
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace glomper::test
