/*
 * Checks the four mazes against a second, hand-written copy of their cells and checks the state a
 * new game starts from. The maze tests run once per maze number: each loads a grid, then compares
 * it with MAZE_TABLE, with the counts and positions in FACTS, or with itself after a refused load.
 * A flood fill from the player's start shows that the pills can be got at. The last test restarts
 * one game repeatedly and looks at what carries over and what is reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <queue>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "core/flow/game_tick.h"
#include "core/world/mazes.h"
#include "core/world/player_movement.h"
#include "tests/core/test_game.h"

namespace glomper {
namespace {

// The four mazes written out apart from the game's own data, one line a row and the four side
// by side, one hexadecimal digit a cell code (b a pill, c a power pill).
const char* const MAZE_TABLE[20][4] = {
    {"26666666632666666663", "26666631111111266663", "26666666632666666663",
     "12663266632666326631"},
    {"7cbbbbbbb77bbbbbbbc7", "7cbbbb466666665bbbc7", "7cbbbbbbb77bbbbbbbc7",
     "17cb45bbb45bbb45bc71"},
    {"7b263b23b77b23b263b7", "7b23bbbbbbbbbbbb23b7", "7b266663b77b266663b7",
     "25bbbbbbbbbbbbbbbb43"},
    {"7b465b45b45b45b465b7", "7b45b263b23b263b45b7", "7b466325b45b432665b7",
     "7bbbb263b23b263bbbb7"},
    {"7bbbbbbbbbbbbbbbbbb7", "7bbbb725b45b437bbbb7", "7bbbb77bbbbbb77bbbb7",
     "7b23b725b45b437b23b7"},
    {"7b23b23b263b263b23b7", "7b23b77bbbbbb77b23b7", "7b23b77b2663b77b23b7",
     "7b77b77bbbbbb77b77b7"},
    {"7b77b77b437b437b77b7", "7b45b45bb23bb45b45b7", "7b77b45b4665b45b77b7",
     "7b45b45bb23bb45b45b7"},
    {"7b45b77bb77bb77b45b7", "7bbbbbbb2543bbbbbbb7", "7b45bbbbbbbbbbbb45b7",
     "7bbbbbbb2543bbbbbbb7"},
    {"7bbbb743b743b77bbbb7", "7bb2663b4325b2663bb7", "7bbbb23b2663b23bbbb7",
     "5b23b23b4325b23b23b4"},
    {"463bb725b465b77bb265", "43b4325bb45bb4325b25", "463bb77b4665b77bb265",
     "bb77b45bb45bb45b77bb"},
    {"665bb45bbbbbb45bb466", "65bb45bbbbbbbb45bb46", "665bb45bbbbbb45bb466",
     "3b77bbbbbbbbbbbb77b2"},
    {"bbbbbbbb2003bbbbbbbb", "bbbbbbbb2003bbbbbbbb", "bbbbbbbb2003bbbbbbbb",
     "7b74663b2003b26657b7"},
    {"663b263b7007b263b266", "63b2663b7007b2663b26", "663b263b7007b263b266",
     "7b72665b7007b46637b7"},
    {"265b465b4665b465b463", "25b4665b4665b4665b43", "265b465b4665b465b463",
     "7b45bbbb4665bbbb45b7"},
    {"7bbbbbbbbbbbbbbbbbb7", "7bbbbbbbbbbbbbbbbbb7", "7bbbbbbbbbbbbbbbbbb7",
     "7bbbbbbbbbbbbbbbbbb7"},
    {"7b23b263bbbb263b23b7", "7b263b23b23b23b263b7", "7b23bb23b23b23bb23b7",
     "7bb23b23b23b23b23bb7"},
    {"7b77b725b23b437b77b7", "7b717b77b45b77b717b7", "7b77b257b45b743b77b7",
     "7bb74657b45b74657bb7"},
    {"7b45b45bb77bb45b45b7", "7b465b45bbbb45b465b7", "7b45b465bbbb465b45b7",
     "43b46665bbbb46665b25"},
    {"7cbbbbbbb77bbbbbbbc7", "7cbbbbbbb23bbbbbbbc7", "7cbbbbbbb23bbbbbbbc7",
     "17cbbbbbb23bbbbbbc71"},
    {"46666666654666666665", "46666666654666666665", "46666666654666666665",
     "14666666654666666651"},
};

using Cell = std::pair<int32_t, int32_t>;

// Cells are (x, y) pairs, column first, while MAZE_TABLE is indexed by row, maze, then column. The
// pill count leaves out the power pills, which are listed by position.
struct MazeFacts {
    int pills;
    std::vector<Cell> powerPills;
    int tunnelRow;
    std::vector<Cell> blanks;
};

// Both ends are included: RowRange(0, 7, 13) gives the seven cells (7, 0) to (13, 0).
std::vector<Cell> RowRange(int32_t row, int32_t from, int32_t to) {
    std::vector<Cell> cells;
    for (int32_t x = from; x <= to; ++x) {
        cells.push_back({x, row});
    }
    return cells;
}

std::vector<Cell> Joined(std::vector<Cell> a, const std::vector<Cell>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The index is the maze number, so the entries must stay in the order of MAZE_TABLE's columns.
// Positions may be listed in any order, as FactsHold sorts both sides before comparing.
const MazeFacts FACTS[4] = {
    {168, {{1, 1}, {18, 1}, {1, 18}, {18, 18}}, 11, {}},
    {169,
     {{1, 1}, {18, 1}, {1, 18}, {18, 18}},
     11,
     Joined(RowRange(0, 7, 13), {{3, 16}, {16, 16}})},
    {166, {{1, 1}, {18, 1}, {1, 18}, {18, 18}}, 11, {}},
    {170,
     {{2, 1}, {17, 1}, {2, 18}, {17, 18}},
     9,
     {{0, 0}, {19, 0}, {0, 1}, {19, 1}, {0, 18}, {19, 18}, {0, 19}, {19, 19}}},
};

uint8_t At(const MazeGrid& grid, int32_t x, int32_t y) {
    return grid[CellIndex(x, y)];
}

std::vector<Cell> CellsHolding(const MazeGrid& grid, uint8_t code) {
    std::vector<Cell> cells;
    for (int32_t x = 0; x < MAZE_COLUMNS; ++x) {
        for (int32_t y = 0; y < MAZE_ROWS; ++y) {
            if (At(grid, x, y) == code) {
                cells.push_back({x, y});
            }
        }
    }
    return cells;
}

std::vector<Cell> Sorted(std::vector<Cell> cells) {
    std::sort(cells.begin(), cells.end());
    return cells;
}

// Every cell the player can reach from its start: open neighbours, and the tunnel's wrap.
std::set<Cell> Reachable(const MazeGrid& grid) {
    // Codes 2 to 8 are walls; blank, empty and pill cells let the player through. The bounds test
    // must come first, because a neighbour above or below the grid has no cell to look up.
    auto open = [&](int32_t x, int32_t y) {
        return IsInGrid(x, y) && !(At(grid, x, y) >= 2 && At(grid, x, y) <= 8);
    };
    std::set<Cell> seen{{PLAYER_START_X, PLAYER_START_Y}};
    std::queue<Cell> queue;
    queue.push({PLAYER_START_X, PLAYER_START_Y});
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop();
        std::vector<Cell> next = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (Cell& cell : next) {
            // Only x wraps: a step left from (0, 11) lands on (19, 11), the other mouth of the
            // tunnel. A y outside the grid is left as it is and turned down by open.
            if (cell.first < 0) {
                cell.first = MAZE_COLUMNS - 1;
            } else if (cell.first >= MAZE_COLUMNS) {
                cell.first = 0;
            }
            // The insert reports whether the cell is new, so each cell is queued at most once and
            // the loop ends even though the tunnel makes a ring.
            if (open(cell.first, cell.second) && seen.insert(cell).second) {
                queue.push(cell);
            }
        }
    }
    return seen;
}

class MazeTest : public testing::TestWithParam<int32_t> {};

TEST_P(MazeTest, LoadMazeCopiesTheTableCellForCell) {
    const int32_t m = GetParam();
    MazeGrid grid{};
    // 0xEE is no code a table digit can stand for, so a cell that LoadMaze failed to write shows
    // up as a mismatch.
    grid.fill(0xEE);
    LoadMaze(grid, m);
    for (int32_t y = 0; y < MAZE_ROWS; ++y) {
        for (int32_t x = 0; x < MAZE_COLUMNS; ++x) {
            const char c = MAZE_TABLE[y][m][x];
            // In ASCII the digits come before the letters: '7' gives 7, and 'b' gives 1 + 10 = 11.
            const int expected = c <= '9' ? c - '0' : c - 'a' + 10;
            EXPECT_EQ(At(grid, x, y), expected) << "maze " << m << " cell " << x << "," << y;
        }
    }
}

TEST_P(MazeTest, FactsHold) {
    const int32_t m = GetParam();
    const MazeFacts& facts = FACTS[m];
    MazeGrid grid{};
    LoadMaze(grid, m);
    EXPECT_EQ(CellsHolding(grid, CELL_PILL).size(), static_cast<size_t>(facts.pills));
    EXPECT_EQ(Sorted(CellsHolding(grid, CELL_POWER_PILL)), Sorted(facts.powerPills));
    EXPECT_EQ(Sorted(CellsHolding(grid, CELL_BLANK)), Sorted(facts.blanks));
    // The same four empty cells in each maze, two by two; the ghosts' start at (10, 12) is one of
    // them.
    EXPECT_EQ(Sorted(CellsHolding(grid, CELL_EMPTY)),
              Sorted({{9, 11}, {10, 11}, {9, 12}, {10, 12}}));
    EXPECT_EQ(At(grid, PLAYER_START_X, PLAYER_START_Y), CELL_PILL);
    for (const uint8_t code : grid) {
        EXPECT_TRUE(code <= CELL_WALL_V || code == CELL_PILL || code == CELL_POWER_PILL);
    }

    const std::set<Cell> reachable = Reachable(grid);
    // A pill walled off from the start could never be eaten.
    for (const Cell& pill : Joined(CellsHolding(grid, CELL_PILL), facts.powerPills)) {
        EXPECT_TRUE(reachable.count(pill)) << "pill " << pill.first << "," << pill.second;
    }
    // The top and bottom rows must stay out of reach, since there is no wrap up or down. The side
    // columns may be entered in the tunnel's row alone.
    for (const auto& [x, y] : reachable) {
        EXPECT_TRUE(y != 0 && y != MAZE_ROWS - 1) << x << "," << y;
        if (x == 0 || x == MAZE_COLUMNS - 1) {
            EXPECT_EQ(y, facts.tunnelRow) << x << "," << y;
        }
    }
    // Both mouths are asked for by name, because the loop above would also pass if neither were
    // reached.
    EXPECT_TRUE(reachable.count({0, facts.tunnelRow}));
    EXPECT_TRUE(reachable.count({MAZE_COLUMNS - 1, facts.tunnelRow}));
}

INSTANTIATE_TEST_SUITE_P(AllMazes, MazeTest, testing::Values(0, 1, 2, 3));

// Runs for each maze as well, since an instantiation covers the suite's tests defined after it.
// MAZE_COUNT is the first number past the end.
TEST_P(MazeTest, ANumberOutsideTheFourLeavesTheGrid) {
    MazeGrid grid{};
    LoadMaze(grid, GetParam());
    const MazeGrid loaded = grid;
    for (const int32_t number : {-1, MAZE_COUNT, 1000}) {
        LoadMaze(grid, number);
        EXPECT_EQ(grid, loaded) << "maze " << number;
    }
}

TEST(WorldStart, NewGamesKeepFrameAndNeverStartAGhostDownwards) {
    test::TestGame t;
    t.StartPlaying();
    EXPECT_EQ(t.game.world.player.frame, 0) << "the first game of a run shows the mouth shut";
    // A value other than 0 is needed here, or a new game that reset the frame would go unnoticed.
    t.game.world.player.frame = 2; // as a game that ended with the mouth wide open
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        // Moves the clock on so that the rounds start their games at different times.
        t.platform.clock += 977;
        // A fright under way, which a new game ends.
        for (Ghost& g : t.game.world.ghosts) {
            g.blue = true;
            g.blinking = true;
            g.blinkCount = 2;
            g.frightActive = true;
        }
        // Taken just before the restart: 2 in the first round, afterwards whatever the previous
        // round's tick left.
        const int32_t frame = t.game.world.player.frame;
        t.StartPlaying();
        const Player& p = t.game.world.player;
        EXPECT_EQ(p.frame, frame);
        EXPECT_EQ(std::make_tuple(p.x, p.y, p.spriteBase, p.lives, p.score),
                  std::make_tuple(10, 14, TILE_PLAYER_LEFT, 3, 0u));
        for (int32_t i = 0; i < GHOST_COUNT; ++i) {
            const Ghost& g = t.game.world.ghosts[static_cast<size_t>(i)];
            // The direction is checked as a range and not as one value, so it may differ between
            // ghosts and rounds. The test relies on down lying outside DIR_LEFT to DIR_RIGHT.
            EXPECT_GE(g.dir, DIR_LEFT);
            EXPECT_LE(g.dir, DIR_RIGHT);
            // Sight grows with the ghost's index: 3 for the first, 4 for the second, and so on.
            EXPECT_EQ(g.sightRange, 3 + i);
            EXPECT_EQ(std::make_tuple(g.x, g.y, g.blue, g.blinking, g.blinkCount, g.frightActive),
                      std::make_tuple(10, 12, false, false, 0, false));
        }
        // Plays one tick, so that the next round restarts a game already under way.
        t.Tick(VKEY_UP);
    }
}

} // namespace
} // namespace glomper
