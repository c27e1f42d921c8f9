/*
 * Turns the front end's events into changes of the game's state. GameTick, Resume and NameEntered
 * run inside Recorded, which gives them a platform that records what they read; the other recorded
 * events note the call and its arguments before acting. A tick is dispatched on flow.gameState,
 * but only while flow.beat is BEAT_NONE. When a playing tick stops in a beat, Resume or
 * NameEntered ends that beat and carries the same tick on.
 */
#include "core/entry_points.h"

#include "core/attract/attract_screens.h"
#include "core/flow/game_tick.h"
#include "core/flow/render_playfield.h"
#include "core/flow/sequences.h"
#include "core/replay/recorder.h"
#include "core/replay/recording_platform.h"
#include "core/scores/high_score_file.h"
#include "resource.h"

namespace glomper {

void InitGame(Game& game, Platform& platform) {
    LoadHighScores(game, platform);
    platform.InitGraphics(game.clientSize.width, game.clientSize.height);
    // Resetting comes after the graphics are set up, because it also resets the platform's text
    // style.
    ResetGame(game, platform);
    Present(platform, game.clientSize, RASTER_BLACK);
}

namespace {

// A playing tick returns the wait it ran into; the other states return an empty Wait.
Wait Tick(Game& game, Platform& platform) {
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

// A call that reads the machine, recorded with what it reads while a game is recorded.
template <typename Body>
Wait Recorded(Game& game, Platform& platform, ReplayCallKind kind, Body body) {
    // The call is noted before its body runs, so that what the body reads follows it in the
    // recording. The body has to use the platform it is handed: reads through the outer one would
    // go unrecorded.
    RecordCall(game.recording, kind);
    RecordingPlatform recorder(game.recording, platform);
    const Wait wait = body(recorder);
    EndCall(game, platform);
    return wait;
}

} // namespace

Wait GameTick(Game& game, Platform& platform) {
    return Recorded(game, platform, CALL_TICK, [&](Platform& p) { return Tick(game, p); });
}

// Ending one beat may begin the next, as between two death frames; GoOnWithTick then does no work
// and returns the new wait. While a name is awaited, EndBeat changes nothing and the same wait
// comes back.
Wait Resume(Game& game, Platform& platform) {
    return Recorded(game, platform, CALL_RESUME, [&](Platform& p) {
        EndBeat(game, p);
        return GoOnWithTick(game, p);
    });
}

// A name that comes when none is awaited is recorded but otherwise ignored by TakeHighScoreName.
Wait NameEntered(Game& game, Platform& platform, std::string_view typed) {
    return Recorded(game, platform, CALL_NAME, [&](Platform& p) {
        RecordName(game.recording, typed);
        TakeHighScoreName(game, p, typed);
        return GoOnWithTick(game, p);
    });
}

Wait CurrentWait(const Game& game) {
    return WaitOf(game);
}

// Only the latest key is kept: of two keys between ticks the second steers. It stays in force over
// later ticks until another key or a new game replaces it.
void KeyDown(Game& game, int32_t virtualKey) {
    RecordCall(game.recording, CALL_KEY, virtualKey);
    game.flow.lastKey = virtualKey;
}

CommandOutcome RunMenuCommand(Game& game, Platform& platform, int32_t command) {
    switch (command) {
    case CMD_NEW_GAME:
        // Recording starts ahead of NewGame, whose reset already draws random numbers to place the
        // stars.
        StartRecording(game);
        NewGame(game, platform);
        break;
    case CMD_PAUSE_GAME:
        RecordCall(game.recording, CALL_PAUSE);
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

// The recording keeps just 0 or 1, which is enough because DeactivationPause only asks whether the
// value is zero.
void ActivationChanged(Game& game, uint32_t active) {
    RecordCall(game.recording, CALL_ACTIVATE, active == 0 ? 0 : 1);
    DeactivationPause(game, active);
}

void ClientResized(Game& game, int32_t width, int32_t height) {
    RecordCall(game.recording, CALL_RESIZE, width, height);
    game.clientSize = {width, height};
}

// Once the piece is marked as stopped, the next tick that wants music starts it again, which is
// how music repeats.
void MusicEnded(Game& game) {
    RecordCall(game.recording, CALL_MUSIC_ENDED);
    MusicNotify(game.music);
}

void PaintClient(Game& game, Platform& platform) {
    Present(platform, game.clientSize, RASTER_COPY);
}

void StoredTableChanged(Game& game, Platform& platform) {
    LoadHighScores(game, platform);
}

// False from the start of the game-over sequence, so also while the name for a high score is being
// entered.
bool GameInProgress(const Game& game) {
    return game.flow.gameState == STATE_PLAYING || game.flow.gameState == STATE_PAUSED;
}

} // namespace glomper
