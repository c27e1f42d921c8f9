#pragma once

#include <filesystem>
#include <string>

#include "core/game.h"
#include "core/gfx/tile_numbers.h"
#include "headless/headless_platform.h"

namespace glomper::test {

// Runs a test in a fresh empty folder, the stand-in for the program's folder.
class ScopedFolder {
  public:
    ScopedFolder();
    ~ScopedFolder();
    ScopedFolder(const ScopedFolder&) = delete;
    ScopedFolder& operator=(const ScopedFolder&) = delete;
    const std::filesystem::path& Path() const { return path; }

  private:
    std::filesystem::path previous;
    std::filesystem::path path;
};

// A fresh game after window creation, in its own folder.
struct TestGame {
    ScopedFolder folder;
    Game game;
    HeadlessPlatform platform;

    TestGame();
    // The New Game command.
    void StartPlaying();
    // A key, then a timer tick with its waits settled.
    void Tick(int32_t key);
    // One resolution of the tick, with the waits of any sequence it starts settled.
    void Resolve();
    int EventCount(EventKind kind, const std::string& name = "") const;
};

// The atlas tile a recorded copy took its square from.
TileIndex TileOf(const TileCopy& copy);
bool AllBlack(const FrameBuffer& frame);

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

} // namespace glomper::test
