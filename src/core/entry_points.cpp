#include "core/entry_points.h"

#include "core/attract/attract_screens.h"
#include "core/flow/game_tick.h"
#include "core/flow/render_playfield.h"
#include "core/flow/sequences.h"
#include "core/scores/high_score_file.h"
#include "resource.h"

namespace glomper {

void InitGame(Game& game, Platform& platform) {
    LoadHighScores(game, platform);
    platform.InitGraphics(game.clientSize.width, game.clientSize.height);
    ResetGame(game, platform);
    Present(platform, game.clientSize, RASTER_BLACK);
}

Wait GameTick(Game& game, Platform& platform) {
    // A tick that comes while the game waits is dropped: time is not caught up.
    if (game.flow.beat != BEAT_NONE) {
        return WaitOf(game);
    }
    switch (game.flow.gameState) {
    case STATE_PLAYING:
        return PlayingTick(game, platform);
    case STATE_GAME_OVER:
        GameOverTick(game, platform);
        break;
    case STATE_TITLE:
    case STATE_SCORES:
        AttractFrame(game, platform);
        break;
    default:
        // The paused game, and any state a script may set, shows the playfield as it stands.
        RenderPlayfield(game, platform);
        break;
    }
    return {};
}

Wait Resume(Game& game, Platform& platform) {
    EndBeat(game, platform);
    return GoOnWithTick(game, platform);
}

Wait NameEntered(Game& game, Platform& platform, std::string_view typed) {
    TakeHighScoreName(game, platform, typed);
    return GoOnWithTick(game, platform);
}

Wait CurrentWait(const Game& game) {
    return WaitOf(game);
}

void KeyDown(Game& game, int32_t virtualKey) {
    game.flow.lastKey = virtualKey;
}

CommandOutcome RunMenuCommand(Game& game, Platform& platform, int32_t command) {
    switch (command) {
    case CMD_NEW_GAME:
        NewGame(game, platform);
        break;
    case CMD_PAUSE_GAME:
        TogglePause(game);
        break;
    case CMD_VERSION:
        platform.ShowVersionBox();
        break;
    case CMD_ABOUT:
        platform.ShowAboutBox();
        break;
    case CMD_EXIT:
        return COMMAND_EXIT;
    default:
        break;
    }
    return COMMAND_CONTINUE;
}

void ActivationChanged(Game& game, uint32_t active) {
    DeactivationPause(game, active);
}

void ClientResized(Game& game, int32_t width, int32_t height) {
    game.clientSize = {width, height};
}

void MusicEnded(Game& game) {
    MusicNotify(game.music);
}

void PaintClient(Game& game, Platform& platform) {
    Present(platform, game.clientSize, RASTER_COPY);
}

void StoredTableChanged(Game& game, Platform& platform) {
    LoadHighScores(game, platform);
}

bool GameInProgress(const Game& game) {
    return game.flow.gameState == STATE_PLAYING || game.flow.gameState == STATE_PAUSED;
}

} // namespace glomper
