/*
 * Turns four mazes written as rows of hexadecimal text into grids of cell codes. The decoding runs
 * once, on the first call of BuiltInMazes, and its result is the master from which LoadMaze fills
 * the grid in play. The player's moves clear cells only in that copy, so loading a maze again
 * brings its pills back.
 */
#include "core/world/mazes.h"

#include <string_view>

namespace glomper {
namespace {

// Each row is 20 hexadecimal digits, one cell code per column, left to right.
using MazeText = std::array<std::string_view, MAZE_ROWS>;

// A row needs its full 20 digits, since decoding indexes it without a length check. MovePlayer
// wraps at the sides without testing the cell it lands on, so a tunnel row must be open at both
// ends, as row 11 is in mazes 0 to 2 and row 9 in maze 3.
constexpr std::array<MazeText, MAZE_COUNT> MAZE_TEXTS = {{
    {"26666666632666666663", "7cbbbbbbb77bbbbbbbc7", "7b263b23b77b23b263b7",
     "7b465b45b45b45b465b7", "7bbbbbbbbbbbbbbbbbb7", "7b23b23b263b263b23b7",
     "7b77b77b437b437b77b7", "7b45b77bb77bb77b45b7", "7bbbb743b743b77bbbb7",
     "463bb725b465b77bb265", "665bb45bbbbbb45bb466", "bbbbbbbb2003bbbbbbbb",
     "663b263b7007b263b266", "265b465b4665b465b463", "7bbbbbbbbbbbbbbbbbb7",
     "7b23b263bbbb263b23b7", "7b77b725b23b437b77b7", "7b45b45bb77bb45b45b7",
     "7cbbbbbbb77bbbbbbbc7", "46666666654666666665"},
    {"26666631111111266663", "7cbbbb466666665bbbc7", "7b23bbbbbbbbbbbb23b7",
     "7b45b263b23b263b45b7", "7bbbb725b45b437bbbb7", "7b23b77bbbbbb77b23b7",
     "7b45b45bb23bb45b45b7", "7bbbbbbb2543bbbbbbb7", "7bb2663b4325b2663bb7",
     "43b4325bb45bb4325b25", "65bb45bbbbbbbb45bb46", "bbbbbbbb2003bbbbbbbb",
     "63b2663b7007b2663b26", "25b4665b4665b4665b43", "7bbbbbbbbbbbbbbbbbb7",
     "7b263b23b23b23b263b7", "7b717b77b45b77b717b7", "7b465b45bbbb45b465b7",
     "7cbbbbbbb23bbbbbbbc7", "46666666654666666665"},
    {"26666666632666666663", "7cbbbbbbb77bbbbbbbc7", "7b266663b77b266663b7",
     "7b466325b45b432665b7", "7bbbb77bbbbbb77bbbb7", "7b23b77b2663b77b23b7",
     "7b77b45b4665b45b77b7", "7b45bbbbbbbbbbbb45b7", "7bbbb23b2663b23bbbb7",
     "463bb77b4665b77bb265", "665bb45bbbbbb45bb466", "bbbbbbbb2003bbbbbbbb",
     "663b263b7007b263b266", "265b465b4665b465b463", "7bbbbbbbbbbbbbbbbbb7",
     "7b23bb23b23b23bb23b7", "7b77b257b45b743b77b7", "7b45b465bbbb465b45b7",
     "7cbbbbbbb23bbbbbbbc7", "46666666654666666665"},
    {"12663266632666326631", "17cb45bbb45bbb45bc71", "25bbbbbbbbbbbbbbbb43",
     "7bbbb263b23b263bbbb7", "7b23b725b45b437b23b7", "7b77b77bbbbbb77b77b7",
     "7b45b45bb23bb45b45b7", "7bbbbbbb2543bbbbbbb7", "5b23b23b4325b23b23b4",
     "bb77b45bb45bb45b77bb", "3b77bbbbbbbbbbbb77b2", "7b74663b2003b26657b7",
     "7b72665b7007b46637b7", "7b45bbbb4665bbbb45b7", "7bbbbbbbbbbbbbbbbbb7",
     "7bb23b23b23b23b23bb7", "7bb74657b45b74657bb7", "43b46665bbbb46665b25",
     "17cbbbbbb23bbbbbbc71", "14666666654666666651"},
}};

constexpr uint8_t HexDigit(char c) {
    // Letters must be lower case: 'b' gives 98 - 97 + 10 = 11, but 'B' would give 235.
    return static_cast<uint8_t>(c <= '9' ? c - '0' : c - 'a' + 10);
}

std::array<MazeGrid, MAZE_COUNT> DecodeMazes() {
    std::array<MazeGrid, MAZE_COUNT> mazes{};
    for (int32_t m = 0; m < MAZE_COUNT; ++m) {
        for (int32_t y = 0; y < MAZE_ROWS; ++y) {
            for (int32_t x = 0; x < MAZE_COLUMNS; ++x) {
                mazes[m][static_cast<size_t>(CellIndex(x, y))] =
                    HexDigit(MAZE_TEXTS[m][y][static_cast<size_t>(x)]);
            }
        }
    }
    return mazes;
}

} // namespace

const std::array<MazeGrid, MAZE_COUNT>& BuiltInMazes() {
    // A local static is built just once, even if threads race for the first call.
    static const std::array<MazeGrid, MAZE_COUNT> mazes = DecodeMazes();
    return mazes;
}

void LoadMaze(MazeGrid& grid, int32_t number) {
    // A number outside 0 to 3 leaves the grid as it was.
    if (number < 0 || number >= MAZE_COUNT) {
        return;
    }
    grid = BuiltInMazes()[static_cast<size_t>(number)];
}

} // namespace glomper
