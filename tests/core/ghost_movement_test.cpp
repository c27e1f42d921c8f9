#include <gtest/gtest.h>

#include "core/ghosts/ghost_movement.h"
#include "core/world/mazes.h"

namespace glomper {
namespace {

// A world in maze `maze` with ghost 0 placed and the others parked at the pen, and the player
// far away unless placed.
World MakeWorld(int32_t maze, Ghost ghost, int32_t playerX = 1, int32_t playerY = 18) {
    World world;
    LoadMaze(world.grid, maze);
    world.player = {playerX, playerY, 21, 0, 3, 0};
    world.ghosts[0] = ghost;
    return world;
}

Ghost GhostAt(int32_t x, int32_t y, int32_t dir, int32_t sightRange = 3, int32_t blue = 0) {
    Ghost g;
    g.x = x;
    g.y = y;
    g.dir = dir;
    g.sightRange = sightRange;
    g.blue = blue;
    return g;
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
    {"corner turns clockwise", 0, 1, 1, DIR_LEFT, 2, 1, DIR_RIGHT},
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
    int32_t ghostX, ghostY, dir, sightRange, blue;
    int32_t playerX, playerY;
    int32_t wantDir;
    bool generatorUsed;
};

// Maze 0 row 4 is an open corridor from column 1 to 18; row 1 has a wall at columns 9, 10.
// The ghost steps first, then looks from its new cell.
const SightCase SIGHT_CASES[] = {
    {"player exactly at sight range", 4, 4, DIR_RIGHT, 3, 0, 8, 4, DIR_RIGHT, false},
    {"player one beyond sight range", 4, 4, DIR_RIGHT, 3, 0, 9, 4, DIR_RIGHT, true},
    {"sees to the left and turns", 10, 4, DIR_RIGHT, 5, 0, 7, 4, DIR_LEFT, false},
    {"blue ghost flees", 10, 4, DIR_RIGHT, 5, 1, 13, 4, DIR_LEFT, false},
    {"adjacent player always seen", 6, 4, DIR_RIGHT, 3, 0, 6, 4, DIR_LEFT, false},
    {"wall in the line leaves dir and suppresses the choice", 7, 1, DIR_RIGHT, 5, 0, 12, 1,
     DIR_RIGHT, false},
    {"column sight looks down", 1, 2, DIR_UP, 4, 0, 1, 5, DIR_DOWN, false},
};

TEST(MoveGhosts, SightAlongRowsAndColumns) {
    for (const SightCase& c : SIGHT_CASES) {
        SCOPED_TRACE(c.name);
        World world = MakeWorld(0, GhostAt(c.ghostX, c.ghostY, c.dir, c.sightRange, c.blue),
                                c.playerX, c.playerY);
        ParkOthers(world);
        Random random;
        MoveGhosts(world, random);
        EXPECT_EQ(world.ghosts[0].dir, c.wantDir);
        EXPECT_EQ(random.state != 1u, c.generatorUsed);
    }
}

TEST(MoveGhosts, JunctionDrawsDecideTheDirection) {
    // Cell (4, 4) of maze 0 is a T: left, right and down open, up a wall; only check 2
    // applies. Find seeds giving each r and check the table.
    for (int32_t want = 0; want < 5; ++want) {
        Random random;
        uint32_t seed = 0;
        for (;; ++seed) {
            Srand(random, seed);
            if (Rand(random) % 5 == want) {
                break;
            }
        }
        World world = MakeWorld(0, GhostAt(3, 4, DIR_RIGHT));
        ParkOthers(world);
        Srand(random, seed);
        MoveGhosts(world, random);
        const int32_t expected[5] = {DIR_DOWN, DIR_LEFT, DIR_RIGHT, DIR_RIGHT, DIR_RIGHT};
        EXPECT_EQ(world.ghosts[0].dir, expected[want]) << "r = " << want;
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
