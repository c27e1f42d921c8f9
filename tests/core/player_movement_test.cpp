/*
 * Checks one step of the player at a time: where it ends up, which way its sprite faces, which
 * mouth frame shows and which cell is emptied. Each test builds a World directly, calls MovePlayer
 * with a key code and inspects the result, with no platform or game flow involved. A table of
 * named cases covers the real mazes, while the later tests use a bare grid to isolate walls and
 * edges. MovePlayer empties the cell the player leaves and does not touch the one entered or the
 * score.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "core/world/mazes.h"
#include "core/world/player_movement.h"

namespace glomper {
namespace {

struct MoveCase {
    const char* name;
    int32_t maze;
    int32_t x, y, frame;
    int32_t key;
    int32_t wantX, wantY, wantSpriteBase, wantFrame;
    // The cell expected to be emptied, or -1 when nothing may change.
    int32_t clearedX, clearedY;
};

// Every case starts facing left, so the wanted sprite base shows whether the key turned the
// player. The frame advances by one and wraps after 2, even against a wall, except that a trip
// through the tunnel keeps it. A step into a wall clears nothing, whereas no key or an unknown key
// such as 65 still clears the cell the player stands on.
const MoveCase MOVE_CASES[] = {
    {"right through the tunnel", 0, 19, 11, 1, VKEY_RIGHT, 0, 11, TILE_PLAYER_RIGHT, 1, 19, 11},
    {"left through the tunnel of maze 3", 3, 0, 9, 2, VKEY_LEFT, 19, 9, TILE_PLAYER_LEFT, 2, 0, 9},
    {"left into a wall turns and animates", 0, 1, 4, 0, VKEY_LEFT, 1, 4, TILE_PLAYER_LEFT, 1, -1,
     -1},
    {"no key clears the start pill unscored", 0, 10, 14, 0, 0, 10, 14, TILE_PLAYER_LEFT, 1, 10, 14},
    {"up into the wall keeps the start pill", 0, 10, 14, 1, VKEY_UP, 10, 14, TILE_PLAYER_UP, 2, -1,
     -1},
    {"down leaves the start pill cleared", 0, 10, 14, 2, VKEY_DOWN, 10, 15, TILE_PLAYER_DOWN, 0, 10,
     14},
    {"another key stops the player", 0, 10, 14, 0, 65, 10, 14, TILE_PLAYER_LEFT, 1, 10, 14},
};

// The case by its name in test listings, rather than as the bytes of the struct.
void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

class MovePlayerTest : public testing::TestWithParam<MoveCase> {};

TEST_P(MovePlayerTest, MovesTurnsAndClears) {
    const MoveCase& c = GetParam();
    World world;
    LoadMaze(world.grid, c.maze);
    world.player = {c.x, c.y, TILE_PLAYER_LEFT, c.frame, 3, 0};
    // The expected grid is the loaded maze with at most one cell changed, so the comparison also
    // catches a cell cleared by mistake.
    MazeGrid expected = world.grid;
    if (c.clearedX >= 0) {
        expected[CellIndex(c.clearedX, c.clearedY)] = CELL_EMPTY;
    }
    MovePlayer(world, c.key);
    EXPECT_EQ(world.player.x, c.wantX);
    EXPECT_EQ(world.player.y, c.wantY);
    EXPECT_EQ(world.player.spriteBase, c.wantSpriteBase);
    EXPECT_EQ(world.player.frame, c.wantFrame);
    EXPECT_EQ(world.grid, expected);
    EXPECT_EQ(world.player.score, 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, MovePlayerTest, testing::ValuesIn(MOVE_CASES),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 // Test names may hold only letters, digits and underscores, so
                                 // spaces become underscores; two case names differing only in
                                 // punctuation would clash. The cast matters because isalnum is
                                 // undefined for negative char values.
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

TEST(MovePlayer, MouthCyclesOverTicks) {
    World world;
    LoadMaze(world.grid, 0);
    world.player = {1, 4, 21, 0, 3, 0};
    std::vector<int32_t> frames;
    for (int i = 0; i < 7; ++i) {
        MovePlayer(world, VKEY_RIGHT);
        frames.push_back(world.player.frame);
    }
    // Starting from frame 0, seven calls go twice through 1, 2, 0 and begin a third round.
    EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 0, 1, 2, 0, 1}));
}

TEST(MovePlayer, OnlyWallsBlock) {
    const std::pair<uint8_t, bool> cases[] = {
        {CELL_EMPTY, false},  {CELL_BLANK, false},      {CELL_WALL_TL, true}, {CELL_WALL_TR, true},
        {CELL_WALL_BL, true}, {CELL_WALL_BR, true},     {CELL_WALL_H, true},  {CELL_WALL_V, true},
        {CELL_PILL, false},   {CELL_POWER_PILL, false},
    };
    for (const auto& [code, blocks] : cases) {
        World world;
        // With the rest of the grid empty, the cell to the right of the player alone decides
        // whether it moves.
        world.grid.fill(CELL_EMPTY);
        SetCell(world.grid, 6, 5, code);
        world.player = {5, 5, TILE_PLAYER_LEFT, 0, 3, 0};
        MovePlayer(world, VKEY_RIGHT);
        // int{code} prints the number; a uint8_t would be printed as a character.
        EXPECT_EQ(world.player.x, blocks ? 5 : 6) << "code " << int{code};
        EXPECT_EQ(world.grid[CellIndex(6, 5)], code) << "the cell moved onto is left to be eaten";
    }
}

TEST(MovePlayer, MovesOffTheGridVerticallyAreBlocked) {
    // Rows 0 and 19 made open: the cell beyond the grid still reads as a wall.
    World world;
    world.grid.fill(CELL_EMPTY);
    // The tunnel wraps from side to side only. Up from row 0 and down from row 19 leave the
    // position alone, while the mouth still moves from frame 0 to 1.
    for (const auto& [y, key] : {std::pair{0, VKEY_UP}, std::pair{19, VKEY_DOWN}}) {
        world.player = {5, y, 21, 0, 3, 0};
        MovePlayer(world, key);
        EXPECT_EQ(world.player.x, 5);
        EXPECT_EQ(world.player.y, y);
        EXPECT_EQ(world.player.frame, 1);
    }
}

} // namespace
} // namespace glomper
