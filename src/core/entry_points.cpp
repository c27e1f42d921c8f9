#include "core/entry_points.h"

#include "core/attract/attract_screens.h"
#include "core/flow/game_tick.h"
#include "core/flow/render_playfield.h"
#include "core/replay/recorder.h"
#include "core/replay/recording_platform.h"
#include "core/scores/high_score_file.h"
#include "resource.h"

namespace glomper {

void InitGame(Game& game, Platform& platform) {
    LoadHighScores(game, platform);
    platform.InitGraphics(game.clientSize.width, game.clientSize.height);
    ResetGame(game, platform);
    Present(platform, game.clientSize, RASTER_BLACK);
}

void GameTick(Game& game, Platform& platform) {
    RecordCall(game.recording, CALL_TICK);
    RecordingPlatform recorder(game.recording, platform);
    switch (game.flow.gameState) {
    case STATE_PLAYING:
        PlayingTick(game, recorder);
        break;
    case STATE_GAME_OVER:
        GameOverTick(game, recorder);
        break;
    case STATE_TITLE:
    case STATE_SCORES:
        AttractFrame(game, recorder);
        break;
    default:
        // The paused game, and any state a script may set, shows the playfield as it stands.
        RenderPlayfield(game, recorder);
        break;
    }
    EndCall(game, platform);
}

void KeyDown(Game& game, int32_t virtualKey) {
    RecordCall(game.recording, CALL_KEY, virtualKey);
    game.flow.lastKey = virtualKey;
}

CommandOutcome RunMenuCommand(Game& game, Platform& platform, int32_t command) {
    switch (command) {
    case CMD_NEW_GAME:
        StartRecording(game);
        NewGame(game, platform);
        break;
    case CMD_PAUSE_GAME:
        RecordCall(game.recording, CALL_PAUSE);
        TogglePause(game);
        EndCall(game, platform);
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
    RecordCall(game.recording, CALL_ACTIVATE, active == 0 ? 0 : 1);
    DeactivationPause(game, active);
}

void ClientResized(Game& game, int32_t width, int32_t height) {
    RecordCall(game.recording, CALL_RESIZE, width, height);
    game.clientSize = {width, height};
}

void MusicEnded(Game& game) {
    RecordCall(game.recording, CALL_MUSIC_ENDED);
    MusicNotify(game.music);
}

void PaintClient(Game& game, Platform& platform) {
    Present(platform, game.clientSize, RASTER_COPY);
}

bool GameInProgress(const Game& game) {
    return game.flow.gameState == STATE_PLAYING || game.flow.gameState == STATE_PAUSED;
}

} // namespace glomper
