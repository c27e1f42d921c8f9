#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/ghosts/ghost_movement.h"
#include "core/world/mazes.h"

namespace glomper {
namespace {

// A world in maze `maze` with ghost 0 placed and the others parked at the pen, and the player
// far away unless placed.
World MakeWorld(int32_t maze, Ghost ghost, int32_t playerX = 1, int32_t playerY = 18) {
    World world;
    LoadMaze(world.grid, maze);
    world.player = {playerX, playerY, TILE_PLAYER_LEFT, 0, 3, 0};
    world.ghosts[0] = ghost;
    return world;
}

Ghost GhostAt(int32_t x, int32_t y, int32_t dir, int32_t sightRange = 3, bool blue = false) {
    Ghost g;
    g.x = x;
    g.y = y;
    g.dir = dir;
    g.sightRange = sightRange;
    g.blue = blue;
    return g;
}

// The cell one step from (x, y) in `dir`.
std::pair<int32_t, int32_t> Ahead(int32_t x, int32_t y, int32_t dir) {
    const int32_t dx[4] = {-1, 0, 1, 0};
    const int32_t dy[4] = {0, -1, 0, 1};
    return {x + dx[dir], y + dy[dir]};
}

struct TurnCase {
    const char* name;
    int32_t maze, x, y, dir;
    int32_t wantX, wantY, wantDir;
};

// ANY_DIR: the ghost arrives at a junction, where a draw may turn it.
constexpr int32_t ANY_DIR = -1;

// Ghosts 1 and 2 run along the corridor of row 1, where they never look or choose.
void ParkOthers(World& world) {
    world.ghosts[1] = world.ghosts[2] = GhostAt(2, 1, DIR_RIGHT);
}
const TurnCase TURN_CASES[] = {
    {"left tunnel mouth turns back", 0, 0, 11, DIR_LEFT, 1, 11, DIR_RIGHT},
    {"right tunnel mouth turns back", 0, 19, 11, DIR_RIGHT, 18, 11, DIR_LEFT},
    {"pen facing right goes left", 0, 10, 12, DIR_RIGHT, 9, 12, DIR_LEFT},
    {"pen facing left keeps left", 1, 10, 12, DIR_LEFT, 9, 12, DIR_LEFT},
    {"pen facing up keeps up", 2, 10, 12, DIR_UP, 10, 11, ANY_DIR},
    {"corridor keeps its way", 0, 2, 1, DIR_RIGHT, 3, 1, DIR_RIGHT},
    {"corridor downwards keeps its way", 0, 1, 2, DIR_DOWN, 1, 3, DIR_DOWN},
    {"corner turns clockwise", 0, 1, 1, DIR_LEFT, 2, 1, DIR_RIGHT},
    {"wall to the left turns up first", 0, 1, 4, DIR_LEFT, 1, 3, DIR_UP},
    // Down and left are walls: the first pass ends facing left, the second turns up.
    {"corner needing a second pass", 3, 2, 18, DIR_DOWN, 2, 17, DIR_UP},
};

TEST(MoveGhosts, TurnsAtWallsAndStepsWithoutChoosingInCorridors) {
    for (const TurnCase& c : TURN_CASES) {
        SCOPED_TRACE(c.name);
        World world = MakeWorld(c.maze, GhostAt(c.x, c.y, c.dir));
        ParkOthers(world);
        Random random;
        MoveGhosts(world, random);
        const Ghost& g = world.ghosts[0];
        EXPECT_EQ(g.x, c.wantX);
        EXPECT_EQ(g.y, c.wantY);
        if (c.wantDir != ANY_DIR) {
            EXPECT_EQ(g.dir, c.wantDir);
        }
    }
}

// A grid of walls with the given cells opened as pills.
MazeGrid WalledGrid(std::initializer_list<std::pair<int32_t, int32_t>> open) {
    MazeGrid grid{};
    grid.fill(CELL_WALL_H);
    for (const auto& [x, y] : open) {
        SetCell(grid, x, y, CELL_PILL);
    }
    return grid;
}

TEST(MoveGhosts, EveryWallCodeTurnsAGhostAndNothingElseDoes) {
    const uint8_t walls[] = {CELL_WALL_TL, CELL_WALL_TR, CELL_WALL_BL,
                             CELL_WALL_BR, CELL_WALL_H,  CELL_WALL_V};
    const uint8_t open[] = {CELL_EMPTY, CELL_BLANK, CELL_PILL, CELL_POWER_PILL};
    for (const auto& [codes, turns] :
         {std::pair{std::vector<uint8_t>(std::begin(walls), std::end(walls)), true},
          std::pair{std::vector<uint8_t>(std::begin(open), std::end(open)), false}}) {
        for (const uint8_t code : codes) {
            // A ghost heading left at (5, 5) with that code to its left and open floor above.
            World world;
            world.grid = WalledGrid({{5, 5}, {5, 4}, {5, 3}});
            SetCell(world.grid, 4, 5, code);
            world.player = {15, 15, TILE_PLAYER_LEFT, 0, 3, 0};
            world.ghosts.fill(GhostAt(5, 5, DIR_LEFT));
            Random random;
            MoveGhosts(world, random);
            const auto want = turns ? std::pair{5, 4} : std::pair{4, 5};
            EXPECT_EQ(std::pair(world.ghosts[0].x, world.ghosts[0].y), want)
                << "code " << int{code};
        }
    }
}

TEST(MoveGhosts, NoGeneratorCallAwayFromJunctions) {
    World world = MakeWorld(0, GhostAt(2, 1, DIR_RIGHT));
    world.ghosts[1] = GhostAt(3, 1, DIR_RIGHT);
    world.ghosts[2] = GhostAt(5, 1, DIR_RIGHT);
    Random random;
    MoveGhosts(world, random);
    EXPECT_EQ(random.state, 1u);
}

struct SightCase {
    const char* name;
    int32_t ghostX, ghostY, dir, sightRange;
    bool blue;
    int32_t playerX, playerY;
    int32_t wantDir;
    bool generatorUsed;
    // A cell changed before the move; by default the power pill at (1, 1) stays as it is.
    int32_t cellX = 1, cellY = 1;
    uint8_t code = CELL_POWER_PILL;
};

// Maze 0 row 4 is an open corridor from column 1 to 18; row 1 has a wall at columns 9, 10.
// The ghost steps first, then looks from its new cell.
const SightCase SIGHT_CASES[] = {
    {"player exactly at sight range", 4, 4, DIR_RIGHT, 3, false, 8, 4, DIR_RIGHT, false},
    {"player one beyond sight range", 4, 4, DIR_RIGHT, 3, false, 9, 4, DIR_RIGHT, true},
    {"sees to the left and turns", 10, 4, DIR_RIGHT, 5, false, 7, 4, DIR_LEFT, false},
    {"blue ghost flees", 10, 4, DIR_RIGHT, 5, true, 13, 4, DIR_LEFT, false},
    {"adjacent player always seen", 6, 4, DIR_RIGHT, 3, false, 6, 4, DIR_LEFT, false},
    {"wall in the line leaves dir and suppresses the choice", 7, 1, DIR_RIGHT, 5, false, 12, 1,
     DIR_RIGHT, false},
    {"column sight looks down", 1, 2, DIR_UP, 4, false, 1, 5, DIR_DOWN, false},
    {"column sight looks up", 1, 5, DIR_DOWN, 4, false, 1, 3, DIR_UP, false},
    {"blue ghost flees along a column", 1, 5, DIR_DOWN, 4, true, 1, 8, DIR_UP, false},
    {"sees over eaten cells", 10, 4, DIR_RIGHT, 5, false, 8, 4, DIR_LEFT, false, 10, 4, CELL_EMPTY},
    {"sees over a power pill", 10, 4, DIR_RIGHT, 5, false, 8, 4, DIR_LEFT, false, 10, 4,
     CELL_POWER_PILL},
    {"a blank cell next to the player blocks sight", 10, 4, DIR_RIGHT, 5, false, 8, 4, DIR_RIGHT,
     false, 9, 4, CELL_BLANK},
    {"the ghost's own cell is looked through", 10, 4, DIR_RIGHT, 5, false, 8, 4, DIR_RIGHT, false,
     11, 4, CELL_BLANK},
    {"the player's own cell is not", 10, 4, DIR_RIGHT, 5, false, 8, 4, DIR_LEFT, false, 8, 4,
     CELL_BLANK},
};

TEST(MoveGhosts, SightAlongRowsAndColumns) {
    for (const SightCase& c : SIGHT_CASES) {
        SCOPED_TRACE(c.name);
        World world = MakeWorld(0, GhostAt(c.ghostX, c.ghostY, c.dir, c.sightRange, c.blue),
                                c.playerX, c.playerY);
        SetCell(world.grid, c.cellX, c.cellY, c.code);
        ParkOthers(world);
        Random random;
        MoveGhosts(world, random);
        EXPECT_EQ(std::pair(world.ghosts[0].x, world.ghosts[0].y),
                  Ahead(c.ghostX, c.ghostY, c.dir));
        EXPECT_EQ(world.ghosts[0].dir, c.wantDir);
        EXPECT_EQ(random.state != 1u, c.generatorUsed);
    }
}

// The four junction checks in the order they are made: the three sides that must be open, and
// the direction taken for a draw of 0, 1 or 2. The side missing from the three is `walled`.
struct JunctionCheck {
    const char* name;
    int32_t walled;
    int32_t choices[3];
};

const JunctionCheck CHECKS[4] = {
    {"up, left and right open", DIR_DOWN, {DIR_UP, DIR_LEFT, DIR_RIGHT}},
    {"down, left and right open", DIR_UP, {DIR_DOWN, DIR_LEFT, DIR_RIGHT}},
    {"down, left and up open", DIR_RIGHT, {DIR_LEFT, DIR_DOWN, DIR_UP}},
    {"down, right and up open", DIR_LEFT, {DIR_RIGHT, DIR_UP, DIR_DOWN}},
};

// Walls all round but a junction at (10, 10), whose arms are one cell each, the `walled` side
// excepted (-1 opens all four); the player far off. Ghost 0 steps onto the junction heading
// `arrival`; the others run along a corridor of their own, where they never draw.
World JunctionWorld(int32_t walled, int32_t arrival) {
    World world;
    world.grid = WalledGrid({{10, 10}, {2, 2}, {3, 2}, {4, 2}});
    // The arms hold each kind of open floor, the blank included.
    const uint8_t armCodes[4] = {CELL_EMPTY, CELL_BLANK, CELL_PILL, CELL_POWER_PILL};
    for (int32_t dir = DIR_LEFT; dir <= DIR_DOWN; ++dir) {
        if (dir != walled) {
            const auto [x, y] = Ahead(10, 10, dir);
            SetCell(world.grid, x, y, armCodes[dir]);
        }
    }
    world.player = {17, 17, TILE_PLAYER_LEFT, 0, 3, 0};
    const auto [fromX, fromY] = Ahead(10, 10, (arrival + 2) % 4);
    world.ghosts[0] = GhostAt(fromX, fromY, arrival);
    world.ghosts[1] = world.ghosts[2] = GhostAt(2, 2, DIR_RIGHT);
    return world;
}

// The first seed whose first draw modulo 5 is `r`.
uint32_t SeedDrawing(int32_t r) {
    for (uint32_t seed = 0;; ++seed) {
        Random random;
        Srand(random, seed);
        if (Rand(random) % 5 == r) {
            return seed;
        }
    }
}

TEST(MoveGhosts, EachJunctionCheckTurnsByItsTableOrKeepsTheWay) {
    // At a T only the check of its three open sides applies. The ghost arrives heading for the
    // walled side, a direction no draw gives, so a kept direction shows.
    for (const JunctionCheck& check : CHECKS) {
        for (int32_t r = 0; r < 5; ++r) {
            SCOPED_TRACE(std::string(check.name) + ", r = " + std::to_string(r));
            World world = JunctionWorld(check.walled, check.walled);
            Random random;
            Srand(random, SeedDrawing(r));
            Random oneDrawOn = random;
            Rand(oneDrawOn);
            MoveGhosts(world, random);
            EXPECT_EQ(std::pair(world.ghosts[0].x, world.ghosts[0].y), std::pair(10, 10));
            EXPECT_EQ(world.ghosts[0].dir, r < 3 ? check.choices[r] : check.walled);
            EXPECT_EQ(random.state, oneDrawOn.state) << "exactly one draw";
        }
    }
}

TEST(MoveGhosts, AtACrossingAllFourChecksDrawAndTheLastToTurnDecides) {
    for (uint32_t seed = 0; seed < 60; ++seed) {
        World world = JunctionWorld(-1, DIR_RIGHT);
        Random random;
        Srand(random, seed);
        Random draws = random;
        int32_t want = DIR_RIGHT;
        for (const JunctionCheck& check : CHECKS) {
            const int32_t r = Rand(draws) % 5;
            if (r < 3) {
                want = check.choices[r];
            }
        }
        MoveGhosts(world, random);
        EXPECT_EQ(world.ghosts[0].dir, want) << "seed " << seed;
        EXPECT_EQ(random.state, draws.state) << "seed " << seed;
    }
}

TEST(MoveGhosts, GhostOnThePlayersCellMayChoose) {
    World world = MakeWorld(0, GhostAt(3, 4, DIR_RIGHT), 4, 4);
    ParkOthers(world);
    Random random;
    MoveGhosts(world, random);
    EXPECT_NE(random.state, 1u);
}

TEST(MoveGhosts, NeighboursOutsideTheGridAreWalls) {
    World world;
    world.grid.fill(CELL_EMPTY);
    world.ghosts[0] = GhostAt(0, 0, DIR_LEFT);
    world.ghosts[1] = GhostAt(19, 19, DIR_DOWN);
    world.ghosts[2] = GhostAt(5, 0, DIR_UP);
    Random random;
    MoveGhosts(world, random);
    for (const Ghost& g : world.ghosts) {
        EXPECT_TRUE(IsInGrid(g.x, g.y)) << g.x << "," << g.y;
    }
}

} // namespace
} // namespace glomper
