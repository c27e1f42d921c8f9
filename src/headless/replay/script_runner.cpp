/*
 * Runs a text script against one session, a verb a line. RunScript strips comments and blanks,
 * splits the line into words and hands it to Execute, which picks the verb from a table by name
 * and word count. The verb changes the session's game or platform and answers with a RunResult;
 * anything but RUN_FINISHED ends the run. After each executed line the platform's records are
 * folded, so that memory stays small until a dump unfolds them.
 */
#include "headless/replay/script_runner.h"

#include <charconv>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "core/entry_points.h"
#include "core/snapshot/safe_state.h"
#include "core/snapshot/state_fields.h"
#include "core/world/mazes.h"
#include "core/world/player_movement.h"
#include "headless/image_file.h"
#include "headless/replay/dump.h"
#include "headless/replay/kept_files.h"
#include "headless/waits.h"
#include "resource.h"

namespace glomper {
namespace {

// A word a script may use in place of a number.
struct NamedValue {
    std::string_view name;
    int64_t value;
};

constexpr NamedValue KEY_NAMES[] = {
    {"left", VKEY_LEFT}, {"up", VKEY_UP}, {"right", VKEY_RIGHT}, {"down", VKEY_DOWN}};
constexpr NamedValue COMMAND_NAMES[] = {{"new", CMD_NEW_GAME},
                                        {"pause", CMD_PAUSE_GAME},
                                        {"version", CMD_VERSION},
                                        {"about", CMD_ABOUT},
                                        {"exit", CMD_EXIT}};

// Strips carriage returns too, so scripts with Windows line ends read the same. Text of blanks
// alone gives an empty view.
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Runs of blanks count as one separator, so no word is empty. The words are views into `text` and
// live no longer than it does.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (true) {
        const size_t start = text.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) {
            return words;
        }
        const size_t end = text.find_first_of(" \t", start);
        // For the last word `end` is npos, and substr cuts the huge length down to what is left.
        words.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return words;
        }
        at = end;
    }
}

// The whole text must be one decimal number from `low` to `high`, both included. `12x`, `+5`, an
// empty text and a number too large for 64 bits all give nothing.
std::optional<int64_t> Number(std::string_view text, int64_t low, int64_t high) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Names are tried first, then a plain number. `key left` gives VKEY_LEFT, `key 65` gives 65, and
// `key 256` gives nothing, as it is over the limit. The limits are not applied to the named
// values.
template <size_t N>
std::optional<int64_t> NumberOrName(std::string_view text, const NamedValue (&names)[N],
                                    int64_t low, int64_t high) {
    for (const NamedValue& named : names) {
        if (text == named.name) {
            return named.value;
        }
    }
    return Number(text, low, high);
}

// A line of a script as a verb acts on it, with the session it drives.
struct ScriptLine {
    // The text and words point into the line RunScript has just read, so a verb must copy what it
    // wants to keep.
    std::string_view text;
    std::vector<std::string_view> words;
    ReplaySession& session;
    std::ostream& out;
    // Why a step failed, for RUN_FAILED.
    std::string& problem;
};

// Each verb returns RUN_FINISHED to go on with the next line, RUN_BAD_LINE when its words
// cannot be understood.

RunResult RunName(ScriptLine& line) {
    // The search starts behind the four letters of the verb and takes the rest of the line as it
    // stands, so blanks inside a name survive, which the split words would lose. `name` alone sets
    // an empty name.
    const size_t start = line.text.find_first_not_of(" \t", 4);
    line.session.platform.pendingName =
        std::string(start == std::string_view::npos ? "" : line.text.substr(start));
    return RUN_FINISHED;
}

// Serves both `clock`, which sets the time, and `wait`, which adds to it. No tick is run by
// either.
RunResult RunClock(ScriptLine& line) {
    const auto ms = Number(line.words[1], 0, UINT32_MAX);
    if (!ms) {
        return RUN_BAD_LINE;
    }
    uint32_t& clock = line.session.platform.clock;
    // The sum wraps at 32 bits: a clock of 4294967290 and `wait 10` give 4.
    clock =
        line.words[0] == "clock" ? static_cast<uint32_t>(*ms) : clock + static_cast<uint32_t>(*ms);
    return RUN_FINISHED;
}

// `tick` alone means one tick, and `tick 0` is accepted and does nothing.
RunResult RunTick(ScriptLine& line) {
    ReplaySession& session = line.session;
    const auto n =
        line.words.size() == 1 ? std::optional<int64_t>(1) : Number(line.words[1], 0, INT32_MAX);
    if (!n) {
        return RUN_BAD_LINE;
    }
    // The whole count is checked before the first tick, so a line over the allowance runs none of
    // its ticks and takes nothing from the allowance.
    if (static_cast<uint64_t>(*n) > session.ticksLeft) {
        line.problem = "more ticks than this run allows";
        return RUN_FAILED;
    }
    session.ticksLeft -= static_cast<uint64_t>(*n);
    for (int64_t i = 0; i < *n; ++i) {
        // The clock moves before the tick, so the game sees the new time in it. Folding after
        // every tick rather than once a line keeps a large count from holding all its records at
        // once.
        session.platform.clock += TICK_PERIOD_MS;
        TickSettled(session.game, session.platform);
        FoldStep(session);
    }
    return RUN_FINISHED;
}

RunResult RunKey(ScriptLine& line) {
    const auto key = NumberOrName(line.words[1], KEY_NAMES, 0, 255);
    if (!key) {
        return RUN_BAD_LINE;
    }
    KeyDown(line.session.game, static_cast<int32_t>(*key));
    return RUN_FINISHED;
}

RunResult RunCommand(ScriptLine& line) {
    const auto command = NumberOrName(line.words[1], COMMAND_NAMES, 0, 65535);
    if (!command) {
        return RUN_BAD_LINE;
    }
    // Numbers without a name are passed on as well, so a script can send a command the menu does
    // not have.
    const CommandOutcome outcome =
        RunMenuCommand(line.session.game, line.session.platform, static_cast<int32_t>(*command));
    return outcome == COMMAND_EXIT ? RUN_EXITED : RUN_FINISHED;
}

RunResult RunActivate(ScriptLine& line) {
    const auto active = Number(line.words[1], 0, 1);
    if (!active) {
        return RUN_BAD_LINE;
    }
    ActivationChanged(line.session.game, static_cast<uint32_t>(*active));
    return RUN_FINISHED;
}

RunResult RunSize(ScriptLine& line) {
    const auto width = Number(line.words[1], 0, 65535);
    const auto height = Number(line.words[2], 0, 65535);
    if (!width || !height) {
        return RUN_BAD_LINE;
    }
    ClientResized(line.session.game, static_cast<int32_t>(*width), static_cast<int32_t>(*height));
    return RUN_FINISHED;
}

RunResult RunMusicEnd(ScriptLine& line) {
    MusicEnded(line.session.game);
    return RUN_FINISHED;
}

// A field written so that the state stays one the game can reach, else left as it was.
RunResult RunSet(ScriptLine& line) {
    Game& game = line.session.game;
    const auto field = FindField(game, line.words[1]);
    // The full 64-bit range is let through here, because the limits depend on the field's type and
    // SetField applies them.
    const auto value = Number(line.words[2], INT64_MIN, INT64_MAX);
    if (!field || !value) {
        return RUN_BAD_LINE;
    }
    // The safety check looks at the state as a whole, so the value has to be written before it can
    // be judged. The copy undoes a refused write. Fields that are only valid together must
    // therefore be set in an order that is safe after each line.
    const Game before = game;
    if (SetField(*field, *value) && IsSafeState(game)) {
        return RUN_FINISHED;
    }
    game = before;
    return RUN_BAD_LINE;
}

RunResult RunMaze(ScriptLine& line) {
    const auto number = Number(line.words[1], 0, MAZE_COUNT - 1);
    if (!number) {
        return RUN_BAD_LINE;
    }
    // Only the grid is handed over, so the actors and the level number stay as they were.
    LoadMaze(line.session.game.world.grid, static_cast<int32_t>(*number));
    return RUN_FINISHED;
}

RunResult RunDump(ScriptLine& line) {
    // The records of earlier steps are held folded in the session, so they must go back to the
    // platform before the dump reads them.
    UnfoldRecords(line.session);
    line.out << DumpState(line.session) << '\n';
    return RUN_FINISHED;
}

RunResult RunFrame(ScriptLine& line) {
    // An unusable image name counts as a line not understood, while a path or a failed write
    // counts as a failed step; the two end the program with different exit codes.
    if (!IsImageFileName(line.words[1])) {
        return RUN_BAD_LINE;
    }
    // A bare name, so that a script writes nowhere but the frames' folder.
    if (line.words[1].find_first_of("/\\:") != std::string_view::npos) {
        line.problem = "a frame is written by its bare name into the frames' folder";
        return RUN_FAILED;
    }
    const std::string path = line.session.frameFolder + "/" + std::string(line.words[1]);
    if (!WriteImageFile(path, line.session.platform.BackBuffer(), line.problem)) {
        return RUN_FAILED;
    }
    return RUN_FINISHED;
}

// `replay save FILE`, `replay play FILE`: the last game's replay written, a replay played.
RunResult RunReplay(ScriptLine& line) {
    const std::string path(line.words[2]);
    if (line.words[1] == "save") {
        return SaveReplayFile(line.session, path, line.problem) ? RUN_FINISHED : RUN_FAILED;
    }
    if (line.words[1] == "play") {
        return PlayReplayFile(line.session, path, line.problem) ? RUN_FINISHED : RUN_FAILED;
    }
    return RUN_BAD_LINE;
}

// `resume save FILE`, `resume load FILE`: the game in progress kept, a kept one taken up.
RunResult RunResume(ScriptLine& line) {
    const std::string path(line.words[2]);
    if (line.words[1] == "save") {
        return KeepResumeFile(line.session, path, line.problem) ? RUN_FINISHED : RUN_FAILED;
    }
    if (line.words[1] == "load") {
        return LoadResumeFile(line.session, path, line.problem) ? RUN_FINISHED : RUN_FAILED;
    }
    return RUN_BAD_LINE;
}

// One entry of the verb table. The word limits are checked before `run` is called, so a verb may
// read its required words without testing for them; only optional ones, as in `tick`, need a test.
struct Verb {
    std::string_view name;
    // How many words the line has, the verb's own included.
    size_t fewestWords;
    size_t mostWords;
    RunResult (*run)(ScriptLine& line);
};

constexpr size_t ANY_NUMBER = SIZE_MAX;

constexpr Verb VERBS[] = {
    {"clock", 2, 2, RunClock}, {"wait", 2, 2, RunClock},        {"tick", 1, 2, RunTick},
    {"key", 2, 2, RunKey},     {"command", 2, 2, RunCommand},   {"activate", 2, 2, RunActivate},
    {"size", 3, 3, RunSize},   {"musicend", 1, 1, RunMusicEnd}, {"name", 1, ANY_NUMBER, RunName},
    {"set", 3, 3, RunSet},     {"maze", 2, 2, RunMaze},         {"dump", 1, 1, RunDump},
    {"frame", 2, 2, RunFrame}, {"replay", 3, 3, RunReplay},     {"resume", 3, 3, RunResume}};

// Needs at least one word, which RunScript ensures by skipping empty lines. A known verb with the
// wrong number of words ends up as RUN_BAD_LINE, just like an unknown one.
RunResult Execute(ScriptLine& line) {
    const size_t count = line.words.size();
    for (const Verb& verb : VERBS) {
        if (line.words[0] == verb.name && count >= verb.fewestWords && count <= verb.mostWords) {
            return verb.run(line);
        }
    }
    return RUN_BAD_LINE;
}

} // namespace

RunResult RunScript(std::istream& script, std::ostream& out, ReplaySession& session,
                    std::string& error) {
    std::string text;
    // Skipped lines are counted too, so the number in an error matches the script as an editor
    // shows it.
    for (int lineNumber = 1; std::getline(script, text); ++lineNumber) {
        std::string_view line = text;
        // A `#` starts a comment wherever it stands, so names and file names in a script cannot
        // contain one. Without a `#`, find gives npos and the whole line is kept.
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) {
            continue;
        }
        std::string problem;
        ScriptLine scriptLine{line, Words(line), session, out, problem};
        const RunResult result = Execute(scriptLine);
        // Folding comes before the result is looked at, so the records of a failed or exiting line
        // are kept as well.
        FoldStep(session);
        if (result == RUN_FINISHED) {
            continue;
        }
        // An exit is a wanted end and leaves `error` as it was.
        if (result != RUN_EXITED) {
            std::ostringstream message;
            message << "line " << lineNumber << ": ";
            if (result == RUN_BAD_LINE) {
                message << "cannot understand \"" << line << "\"";
            } else {
                message << problem << " (\"" << line << "\")";
            }
            error = message.str();
        }
        // Dumps made so far go out before the caller reports the error.
        out.flush();
        return result;
    }
    return RUN_FINISHED;
}

int ExitCodeOf(RunResult result) {
    switch (result) {
    case RUN_FINISHED:
    case RUN_EXITED:
        return 0;
    case RUN_BAD_LINE:
        return 2;
    case RUN_FAILED:
        return 1;
    }
    // Reached only by a value that is none of the enumerators.
    return 1;
}

} // namespace glomper
