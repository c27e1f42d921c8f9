/*
 * Plays a recorded game again by making the recorded calls on a real Game and feeding it the
 * recorded clock readings and names. StartReplay must come first; PlayNextCall then makes one call
 * at a time through a short-lived platform, while all progress is kept in ReplayPlayer. Each call
 * must read the clock exactly as often as it did when recorded, and the first departure is noted
 * and stops the playing. ClaimProblem then compares what was reached with what the replay claims,
 * and CheckReplay does the whole sequence at once.
 */
#include "core/replay/replay_player.h"

#include <memory>

#include "core/entry_points.h"
#include "core/replay/forwarding_platform.h"
#include "resource.h"

namespace glomper {
namespace {

// The machine a replay plays on: its clock and name entry are the replay's, its table is the
// one the replay began with, and nothing is kept.
class ReplayPlatform final : public ForwardingPlatform {
  public:
    // Holds only references, so a new one can be made for every call; whatever must outlast the
    // call belongs in ReplayPlayer.
    ReplayPlatform(ReplayPlayer& player, Platform& machine)
        : ForwardingPlatform(machine), player(player) {}

    uint32_t TickCount() override {
        const Replay& replay = player.replay;
        // nextClock counts through the whole replay, but a call may use only its own share. With
        // firstClock 10 and clockCount 2 it gets readings 10 and 11, and a third request is a
        // mismatch even if later calls have readings left.
        if (player.nextCall >= replay.calls.size() ||
            player.nextClock >= CallEnd(replay.calls[player.nextCall].firstClock,
                                        replay.calls[player.nextCall].clockCount)) {
            Mismatch("the game read the clock more often than the replay holds");
            return replay.clock.empty() ? 0 : replay.clock[player.nextClock - 1];
        }
        return replay.clock[player.nextClock++];
    }
    void PresentBuffer(RasterOp op, int32_t clientWidth, int32_t clientHeight) override {
        // Only the size passed on to the machine changes. The game keeps its recorded client size,
        // so the viewer's window cannot alter how the replay runs.
        if (player.windowSize) {
            clientWidth = player.windowSize->width;
            clientHeight = player.windowSize->height;
        }
        machine.PresentBuffer(op, clientWidth, clientHeight);
    }
    // Reports success, here and in KeepHighScoreTable, so that entering a high score takes its
    // ordinary path and not the one for a failed save, while nothing is stored.
    TableKeep HoldHighScoreTable() override { return {true, {}, {}}; }
    void ReleaseHighScoreTable() override {}
    TableRead ReadHighScoreTable() override { return {}; }
    TableKeep KeepHighScoreTable(std::span<const uint8_t, HIGH_SCORE_FILE_SIZE>) override {
        return {true, {}, {}};
    }
    std::vector<uint8_t> ReadRowReplays() override { return {}; }
    void KeepRowReplays(std::span<const uint8_t>) override {}
    void TellProblem(std::string_view) override {}
    void ShowVersionBox() override {}
    void ShowAboutBox() override {}

    // The next name the replay holds, for the call that delivers one.
    std::string NextName() {
        if (player.nextName >= player.replay.names.size()) {
            Mismatch("the replay holds no name for the game to take");
            return {};
        }
        return player.replay.names[player.nextName++];
    }

    // The index is the value of a CALL_TABLE call, which the decoder sets to the position of the
    // table it has just read.
    const HighScoreTable& Table(int32_t index) const {
        return player.replay.tables[static_cast<size_t>(index)];
    }

  private:
    static size_t CallEnd(uint32_t first, uint32_t count) {
        return static_cast<size_t>(first) + count;
    }
    void Mismatch(const char* what) {
        // The first mismatch is the cause and later ones only follow from it. nextCall moves on
        // after a call has finished, so it still names the running call, counted from one for the
        // player.
        if (player.mismatch.empty()) {
            player.mismatch = std::string(what) + " (call " + std::to_string(player.nextCall + 1) +
                              " of " + std::to_string(player.replay.calls.size()) + ")";
        }
    }
    ReplayPlayer& player;
};

// Restores the state from before the game began that could influence it. It must run before the
// new-game command, which starts from these values.
void PlaceAtStart(Game& game, const ReplayStart& start) {
    game.random.state = start.randomState;
    game.clientSize = {start.clientWidth, start.clientHeight};
    game.world.player.frame = start.playerFrame;
    game.status.livesFrame = start.livesFrame;
    game.status.displayedHighScore = start.displayedHighScore;
    for (size_t i = 0; i < start.frightSince.size(); ++i) {
        game.world.ghosts[i].frightSince = start.frightSince[i];
    }
    // Cleared first, so a shorter name leaves no letters of the previous one behind it. The copy
    // that follows has no bound of its own and relies on the recorded name fitting the field.
    game.highScores.entryName.fill('\0');
    std::copy(start.entryName.begin(), start.entryName.end(), game.highScores.entryName.begin());
    game.highScores.table = start.table;
    // A read problem of the viewer's own stored table must not carry over, since saving a score
    // takes another path when this is set.
    game.highScores.storedUnreadable = false;
    game.highScores.unreadableReason.clear();
}

// Makes one recorded call and returns what the game waits for afterwards. Ticks, resumes and names
// report that themselves; the other calls leave the switch and ask the game for it.
Wait Dispatch(Game& game, const ReplayCall& call, ReplayPlatform& platform) {
    switch (call.kind) {
    case CALL_TICK:
        return GameTick(game, platform);
    case CALL_RESUME:
        return Resume(game, platform);
    case CALL_KEY:
        KeyDown(game, call.value);
        break;
    case CALL_PAUSE:
        RunMenuCommand(game, platform, CMD_PAUSE_GAME);
        break;
    case CALL_ACTIVATE:
        ActivationChanged(game, static_cast<uint32_t>(call.value));
        break;
    case CALL_RESIZE:
        ClientResized(game, call.value, call.value2);
        break;
    case CALL_MUSIC_ENDED:
        MusicEnded(game);
        break;
    case CALL_NAME:
        return NameEntered(game, platform, platform.NextName());
    case CALL_TABLE:
        game.highScores.table = platform.Table(call.value);
        break;
    }
    return CurrentWait(game);
}

} // namespace

// Expects player.replay to be filled in already. Progress is reset so the same player can start
// over, while windowSize is the viewer's choice and stays.
void StartReplay(Game& game, ReplayPlayer& player, Platform& machine) {
    player.nextCall = 0;
    player.ticksDone = 0;
    player.nextClock = 0;
    player.nextName = 0;
    player.ticksPlayed = 0;
    player.mismatch.clear();
    player.wait = {};
    PlaceAtStart(game, player.replay.start);
    ReplayPlatform platform(player, machine);
    RunMenuCommand(game, platform, CMD_NEW_GAME);
}

bool PlayNextCall(Game& game, ReplayPlayer& player, Platform& machine) {
    const Replay& replay = player.replay;
    if (player.nextCall >= replay.calls.size() || !player.mismatch.empty()) {
        return false;
    }
    const ReplayCall& call = replay.calls[player.nextCall];
    ReplayPlatform platform(player, machine);
    player.wait = Dispatch(game, call, platform);
    player.ticksPlayed += call.kind == CALL_TICK ? 1 : 0;
    // A run of ticks is played one tick per call, and nextCall stays put until it is done. For a
    // run of 3, ticksDone becomes 1 and then 2, returning here, and at 3 goes on below.
    if (call.kind == CALL_TICK && ++player.ticksDone < call.value) {
        return true;
    }
    // TickCount refuses readings past the end of the call's share, so a difference here means too
    // few were taken. Unnoticed, every later call would start from the wrong reading.
    if (player.mismatch.empty() && player.nextClock != call.firstClock + call.clockCount) {
        player.mismatch = "the game read the clock less often than the replay holds (call " +
                          std::to_string(player.nextCall + 1) + ")";
    }
    player.ticksDone = 0;
    ++player.nextCall;
    return player.mismatch.empty();
}

bool NextCallIsTick(const ReplayPlayer& player) {
    return player.nextCall < player.replay.calls.size() &&
           player.replay.calls[player.nextCall].kind == CALL_TICK;
}

// The order matters: a mismatch comes first because the figures mean little after one, and the
// score comes before the check that the game ended. The last comparison therefore sees only
// finished games.
std::string ClaimProblem(const Game& game, const ReplayPlayer& player) {
    const Replay& replay = player.replay;
    const ReplayOutcome reached = Reached(game, player);
    if (!player.mismatch.empty()) {
        return "the replay does not match the game: " + player.mismatch;
    }
    if (player.nextName != replay.names.size()) {
        return "the replay holds a name the game never asked for";
    }
    if (reached.score != replay.outcome.score) {
        return "the replay claims a score of " + std::to_string(replay.outcome.score) +
               " and reaches " + std::to_string(reached.score);
    }
    if (!game.recording.finished) {
        return "the replay ends before its game does";
    }
    if (reached.levelIndex != replay.outcome.levelIndex || reached.ticks != replay.outcome.ticks ||
        reached.name != replay.outcome.name) {
        return "the replay claims another end than it reaches";
    }
    return {};
}

ReplayOutcome Reached(const Game& game, const ReplayPlayer& player) {
    // The replayed game records itself, so once finished its own recorded outcome is used. Before
    // that the figures come from the running game, with no name.
    return game.recording.finished ? game.recording.replay.outcome
                                   : ReplayOutcome{game.world.player.score, game.world.levelIndex,
                                                   player.ticksPlayed, ""};
}

// Plays on a Game of its own, so no running game is disturbed. Drawing and sound still go to
// `machine`.
ReplayCheck CheckReplay(const Replay& replay, Platform& machine) {
    auto game = std::make_unique<Game>();
    ReplayPlayer player;
    player.replay = replay;
    StartReplay(*game, player, machine);
    // Comes to an end because every round plays a tick of a run or moves to the next call.
    while (PlayNextCall(*game, player, machine)) {
    }
    ReplayCheck check;
    check.reached = Reached(*game, player);
    check.problem = ClaimProblem(*game, player);
    check.matches = check.problem.empty();
    return check;
}

} // namespace glomper
