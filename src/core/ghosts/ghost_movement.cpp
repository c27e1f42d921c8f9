#include "core/ghosts/ghost_movement.h"

#include <cstdlib>

namespace glomper {
namespace {

// The six wall codes; the player's test takes one code more (see player_movement.cpp).
bool IsWall(uint8_t code) {
    return code >= CELL_WALL_TL && code <= CELL_WALL_V;
}

// Only empty floor and pills let a ghost see through.
bool IsClear(uint8_t code) {
    return code == CELL_EMPTY || code == CELL_PILL || code == CELL_POWER_PILL;
}

// Neighbours by index arithmetic on the row-major grid; beyond the 400 cells lies wall.
struct Neighbours {
    uint8_t left;
    uint8_t up;
    uint8_t right;
    uint8_t down;
};

Neighbours NeighboursOf(const MazeGrid& grid, const Ghost& ghost) {
    const int32_t index = CellIndex(ghost.x, ghost.y);
    return {CellOrWall(grid, index - 1), CellOrWall(grid, index - MAZE_COLUMNS),
            CellOrWall(grid, index + 1), CellOrWall(grid, index + MAZE_COLUMNS)};
}

// Turns clockwise until the way ahead is no wall. The tests cascade: facing left with walls to the
// left and above, a ghost becomes up and then right within one pass.
void TurnAtWalls(const MazeGrid& grid, Ghost& ghost) {
    const Neighbours n = NeighboursOf(grid, ghost);
    for (int pass = 0; pass < 4; ++pass) {
        if (ghost.dir == DIR_LEFT && IsWall(n.left)) {
            ghost.dir = DIR_UP;
        }
        if (ghost.dir == DIR_UP && IsWall(n.up)) {
            ghost.dir = DIR_RIGHT;
        }
        if (ghost.dir == DIR_RIGHT && IsWall(n.right)) {
            ghost.dir = DIR_DOWN;
        }
        // Down is tested last, so a ghost turned left here needs another pass before its left side
        // is checked.
        if (ghost.dir == DIR_DOWN && IsWall(n.down)) {
            ghost.dir = DIR_LEFT;
        }
    }
}

// Does not look at the grid; it relies on TurnAtWalls having run just before.
void Step(Ghost& ghost) {
    switch (ghost.dir) {
    case DIR_LEFT:
        --ghost.x;
        break;
    case DIR_UP:
        --ghost.y;
        break;
    case DIR_RIGHT:
        ++ghost.x;
        break;
    case DIR_DOWN:
        ++ghost.y;
        break;
    default:
        break;
    }
}

// The d cells from the ghost's own towards the player, the player's cell not included.
bool LineIsClear(const MazeGrid& grid, const Ghost& ghost, int32_t stepX, int32_t stepY,
                 int32_t d) {
    // Counting starts at the ghost's own cell: with the ghost at x 5 and the player at x 8, cells
    // 5, 6 and 7 are tested. A ghost standing on anything but floor or a pill therefore sees
    // nothing.
    for (int32_t i = 0; i < d; ++i) {
        if (!IsClear(CellOrWall(grid, ghost.x + stepX * i, ghost.y + stepY * i))) {
            return false;
        }
    }
    return true;
}

constexpr int32_t Opposite(int32_t dir) {
    // Needs the four directions numbered 0 to 3 in turning order, so that opposites differ by two:
    // 3 gives 5 % 4 = 1.
    return (dir + 2) % 4;
}

// Looks along one line (row when `alongRow`, else column); returns whether the player is in
// range, steering the ghost towards it (away while blue) when the line is clear.
bool LookAlong(const MazeGrid& grid, const Player& player, Ghost& ghost, bool alongRow) {
    const int32_t ghostPos = alongRow ? ghost.x : ghost.y;
    const int32_t playerPos = alongRow ? player.x : player.y;
    const bool sameLine = alongRow ? ghost.y == player.y : ghost.x == player.x;
    if (!sameLine || ghostPos == playerPos) {
        return false;
    }
    const int32_t d = std::abs(playerPos - ghostPos);
    if (d > ghost.sightRange) {
        return false;
    }
    const int32_t sign = playerPos > ghostPos ? 1 : -1;
    const int32_t stepX = alongRow ? sign : 0;
    const int32_t stepY = alongRow ? 0 : sign;
    if (LineIsClear(grid, ghost, stepX, stepY, d)) {
        const int32_t towards =
            alongRow ? (sign > 0 ? DIR_RIGHT : DIR_LEFT) : (sign > 0 ? DIR_DOWN : DIR_UP);
        ghost.dir = ghost.blue ? Opposite(towards) : towards;
    }
    return true;
}

// At a junction open three ways a ghost draws one of JUNCTION_DRAWS numbers: the first
// JUNCTION_CHOICES turn it to that choice, the others keep its heading.
constexpr int32_t JUNCTION_CHOICES = 3;
constexpr int32_t JUNCTION_DRAWS = 5;

struct JunctionCheck {
    bool (*applies)(const Neighbours&);
    int32_t choices[JUNCTION_CHOICES];
};

bool Open(uint8_t code) {
    return !IsWall(code);
}

// Each check lists as choices just the three sides its test has found open, so a pick never faces
// a wall.
constexpr JunctionCheck JUNCTION_CHECKS[4] = {
    {[](const Neighbours& n) { return Open(n.up) && Open(n.left) && Open(n.right); },
     {DIR_UP, DIR_LEFT, DIR_RIGHT}},
    {[](const Neighbours& n) { return Open(n.down) && Open(n.left) && Open(n.right); },
     {DIR_DOWN, DIR_LEFT, DIR_RIGHT}},
    {[](const Neighbours& n) { return Open(n.down) && Open(n.left) && Open(n.up); },
     {DIR_LEFT, DIR_DOWN, DIR_UP}},
    {[](const Neighbours& n) { return Open(n.down) && Open(n.right) && Open(n.up); },
     {DIR_RIGHT, DIR_UP, DIR_DOWN}},
};

void ChooseAtJunction(const MazeGrid& grid, Ghost& ghost, Random& random) {
    const Neighbours n = NeighboursOf(grid, ghost);
    for (const JunctionCheck& check : JUNCTION_CHECKS) {
        if (!check.applies(n)) {
            continue;
        }
        const int32_t r = Rand(random) % JUNCTION_DRAWS;
        if (r < JUNCTION_CHOICES) {
            ghost.dir = check.choices[r];
        }
    }
}

} // namespace

void MoveGhosts(World& world, Random& random) {
    for (Ghost& ghost : world.ghosts) {
        TurnAtWalls(world.grid, ghost);
        Step(ghost);
        bool inRange = LookAlong(world.grid, world.player, ghost, true);
        // At most one look can find the player: being in range along the row needs a different x,
        // and the column look needs the same x.
        inRange = LookAlong(world.grid, world.player, ghost, false) || inRange;
        if (!inRange) {
            ChooseAtJunction(world.grid, ghost, random);
        }
    }
}

} // namespace glomper
