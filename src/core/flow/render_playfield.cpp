/*
 * Builds a complete playfield picture in the back buffer and presents it. Later layers cover
 * earlier ones: maze, ghosts, player, status strip, banner. The status strip carries state between
 * calls, the lives icons' mouth frame and the high score on display, so an extra call is not
 * without effect.
 */
#include "core/flow/render_playfield.h"

#include <cstdio>

#include "core/gfx/tiles.h"

namespace glomper {
namespace {

// Every cell is drawn, empty ones too, which wipes the actors off their old places without a
// separate clear.
void DrawMaze(const MazeGrid& grid, Platform& platform) {
    for (int32_t x = 0; x < MAZE_COLUMNS; ++x) {
        for (int32_t y = 0; y < MAZE_ROWS; ++y) {
            DrawTile(platform, TILE_SIZE * x, TILE_SIZE * y, grid[CellIndex(x, y)]);
        }
    }
}

void DrawActors(const World& world, Platform& platform) {
    for (int32_t i = 0; i < GHOST_COUNT; ++i) {
        const Ghost& ghost = world.ghosts[static_cast<size_t>(i)];
        // A ghost's place in the array picks its tile, so the ghost tiles have to follow one
        // another in the array's order; frightened ghosts share one tile.
        DrawTile(platform, TILE_SIZE * ghost.x, TILE_SIZE * ghost.y,
                 ghost.blue ? TILE_GHOST_FRIGHT : TILE_GHOST_CYAN + i);
    }
    const Player& player = world.player;
    // Drawn after the ghosts, so the player is on top where they share a cell.
    DrawTile(platform, TILE_SIZE * player.x, TILE_SIZE * player.y,
             player.spriteBase + player.frame);
}

// Scores are unsigned, so they are printed as such: a score past 2^31 must not read negative.
void DrawNumberText(Platform& platform, int32_t x, const char* format, uint32_t value) {
    // The longest text, "SCORE:4294967295", takes 17 bytes with its terminator.
    char text[20] = {};
    const int length = std::snprintf(text, sizeof text, format, static_cast<unsigned>(value));
    if (length > 0) {
        platform.WriteText(x, STATUS_STRIP_TOP, text);
    }
}

} // namespace

void RenderPlayfield(Game& game, Platform& platform) {
    World& world = game.world;
    StatusStrip& status = game.status;
    DrawMaze(world.grid, platform);
    DrawActors(world, platform);
    // Blanked first, or the icon of a life just lost would stay on the strip.
    platform.FillBlack(0, STATUS_STRIP_TOP, BACK_BUFFER_WIDTH, TILE_SIZE);
    // Six digits are a minimum, not a limit: 250 shows as 000250, and a longer score is printed in
    // full.
    DrawNumberText(platform, 160, "SCORE:%06u", world.player.score);
    DrawNumberText(platform, 10, "HIGH:%06u", status.displayedHighScore);
    for (int32_t i = 0; i < world.player.lives; ++i) {
        // Icons run leftwards from x 380: with 20-pixel tiles, three lives stand at 380, 360 and
        // 340.
        DrawTile(platform, 380 - TILE_SIZE * i, STATUS_STRIP_TOP,
                 TILE_PLAYER_RIGHT + status.livesFrame);
    }
    status.livesFrame = NextMouthFrame(status.livesFrame);
    // Raised after drawing, so a new high score shows from the next frame on.
    if (world.player.score >= status.displayedHighScore) {
        status.displayedHighScore = world.player.score;
    }
    if (game.flow.gameState == STATE_PAUSED) {
        DrawPausedBanner(platform);
    } else if (game.flow.gameState == STATE_GAME_OVER) {
        DrawGameOverBanner(platform);
    }
    Present(platform, game.clientSize, RASTER_COPY);
}

} // namespace glomper
