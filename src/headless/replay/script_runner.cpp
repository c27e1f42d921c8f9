#include "headless/replay/script_runner.h"

#include <charconv>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "core/entry_points.h"
#include "core/replay/replay_player.h"
#include "core/state/resume_record.h"
#include "core/state/safe_state.h"
#include "core/state/state_fields.h"
#include "core/world/mazes.h"
#include "core/world/player_movement.h"
#include "headless/image_file.h"
#include "headless/replay/dump.h"
#include "headless/replay/replay_file.h"
#include "headless/waits.h"
#include "resource.h"
#include "store/record_file.h"

namespace glomper {
namespace {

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

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (true) {
        const size_t start = text.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) {
            return words;
        }
        const size_t end = text.find_first_of(" \t", start);
        words.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return words;
        }
        at = end;
    }
}

std::optional<int64_t> Number(std::string_view text, int64_t low, int64_t high) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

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

class Runner {
  public:
    Runner(std::ostream& out, ReplaySession& session) : out(out), session(session) {}

    // Returns RUN_FINISHED to go on with the next line.
    RunResult Execute(std::string_view line, std::string& problem);

  private:
    // Plays a replay file's game in the session, which is left where that game ended, its clock
    // at the game's last reading.
    bool PlayReplayFile(const std::string& path, std::string& problem);

    // The game in progress kept in a file, and a kept one taken up with the clock where it was.
    bool KeepResumeFile(const std::string& path, std::string& problem);
    bool LoadResumeFile(const std::string& path, std::string& problem);

    std::ostream& out;
    ReplaySession& session;
};

bool Runner::KeepResumeFile(const std::string& path, std::string& problem) {
    if (!HasGameToResume(session.game)) {
        problem = "no game in progress to keep";
        return false;
    }
    const std::string record = EncodeResumeRecord(session.game, session.platform.clock);
    const store::FileResult kept = store::KeepRecordFile(
        path, {reinterpret_cast<const uint8_t*>(record.data()), record.size()});
    if (kept.outcome != store::FILE_DONE) {
        problem = "cannot write " + kept.error;
        return false;
    }
    return true;
}

bool Runner::LoadResumeFile(const std::string& path, std::string& problem) {
    const store::FileBytes read = store::ReadRecordFile(path, RESUME_MAX_BYTES);
    if (read.outcome != store::FILE_DONE) {
        problem = read.outcome == store::FILE_MISSING ? path + ": no such file"
                                                      : "cannot read " + read.error;
        return false;
    }
    uint32_t clock = 0;
    const std::string_view record(reinterpret_cast<const char*>(read.bytes.data()),
                                  read.bytes.size());
    if (!ResumeFromRecord(record, session.game, session.platform, clock, problem)) {
        problem = path + ": " + problem;
        return false;
    }
    session.platform.clock = clock;
    return true;
}

bool Runner::PlayReplayFile(const std::string& path, std::string& problem) {
    std::optional<Replay> replay = ReadReplayFile(path, problem);
    if (!replay) {
        return false;
    }
    auto player = std::make_unique<ReplayPlayer>();
    player->replay = std::move(*replay);
    StartReplay(session.game, *player, session.platform);
    FoldStep(session);
    while (PlayNextCall(session.game, *player, session.platform)) {
        FoldStep(session);
    }
    if (!player->replay.clock.empty()) {
        session.platform.clock = player->replay.clock.back();
    }
    const std::string claim = ClaimProblem(session.game, *player);
    if (!claim.empty()) {
        problem = path + ": " + claim;
        return false;
    }
    return true;
}

RunResult Runner::Execute(std::string_view line, std::string& problem) {
    const std::vector<std::string_view> words = Words(line);
    const std::string_view verb = words[0];
    const size_t count = words.size();
    Game& game = session.game;
    HeadlessPlatform& platform = session.platform;
    if (verb == "name") {
        const size_t start = line.find_first_not_of(" \t", 4);
        platform.pendingName =
            std::string(start == std::string_view::npos ? "" : line.substr(start));
        return RUN_FINISHED;
    }
    if ((verb == "clock" || verb == "wait") && count == 2) {
        if (const auto ms = Number(words[1], 0, UINT32_MAX)) {
            platform.clock = verb == "clock" ? static_cast<uint32_t>(*ms)
                                             : platform.clock + static_cast<uint32_t>(*ms);
            return RUN_FINISHED;
        }
    } else if (verb == "tick" && count <= 2) {
        const auto n = count == 1 ? std::optional<int64_t>(1) : Number(words[1], 0, INT32_MAX);
        if (n && static_cast<uint64_t>(*n) > session.ticksLeft) {
            problem = "more ticks than this run allows";
            return RUN_FAILED;
        }
        if (n) {
            session.ticksLeft -= static_cast<uint64_t>(*n);
            for (int64_t i = 0; i < *n; ++i) {
                platform.clock += TICK_PERIOD_MS;
                TickSettled(game, platform);
                FoldStep(session);
            }
            return RUN_FINISHED;
        }
    } else if (verb == "key" && count == 2) {
        if (const auto key = NumberOrName(words[1], KEY_NAMES, 0, 255)) {
            KeyDown(game, static_cast<int32_t>(*key));
            return RUN_FINISHED;
        }
    } else if (verb == "command" && count == 2) {
        if (const auto command = NumberOrName(words[1], COMMAND_NAMES, 0, 65535)) {
            const CommandOutcome outcome =
                RunMenuCommand(game, platform, static_cast<int32_t>(*command));
            return outcome == COMMAND_EXIT ? RUN_EXITED : RUN_FINISHED;
        }
    } else if (verb == "activate" && count == 2) {
        if (const auto active = Number(words[1], 0, 1)) {
            ActivationChanged(game, static_cast<uint32_t>(*active));
            return RUN_FINISHED;
        }
    } else if (verb == "size" && count == 3) {
        const auto width = Number(words[1], 0, 65535);
        const auto height = Number(words[2], 0, 65535);
        if (width && height) {
            ClientResized(game, static_cast<int32_t>(*width), static_cast<int32_t>(*height));
            return RUN_FINISHED;
        }
    } else if (verb == "musicend" && count == 1) {
        MusicEnded(game);
        return RUN_FINISHED;
    } else if (verb == "set" && count == 3) {
        const auto field = FindField(game, words[1]);
        const auto value = Number(words[2], INT64_MIN, INT64_MAX);
        if (field && value) {
            const Game before = game;
            if (SetField(*field, *value) && IsSafeState(game)) {
                return RUN_FINISHED;
            }
            game = before;
        }
    } else if (verb == "maze" && count == 2) {
        if (const auto number = Number(words[1], 0, MAZE_COUNT - 1)) {
            LoadMaze(game.world.grid, static_cast<int32_t>(*number));
            return RUN_FINISHED;
        }
    } else if (verb == "dump" && count == 1) {
        UnfoldRecords(session);
        out << DumpState(session) << '\n';
        return RUN_FINISHED;
    } else if (verb == "replay" && count == 3 && words[1] == "save") {
        if (!game.recording.finished) {
            problem = "no game has ended to save";
            return RUN_FAILED;
        }
        return WriteReplayFile(std::string(words[2]), game.recording.replay, problem) ? RUN_FINISHED
                                                                                      : RUN_FAILED;
    } else if (verb == "replay" && count == 3 && words[1] == "play") {
        return PlayReplayFile(std::string(words[2]), problem) ? RUN_FINISHED : RUN_FAILED;
    } else if (verb == "resume" && count == 3 && words[1] == "save") {
        return KeepResumeFile(std::string(words[2]), problem) ? RUN_FINISHED : RUN_FAILED;
    } else if (verb == "resume" && count == 3 && words[1] == "load") {
        return LoadResumeFile(std::string(words[2]), problem) ? RUN_FINISHED : RUN_FAILED;
    } else if (verb == "frame" && count == 2 && IsImageFileName(words[1])) {
        if (!WriteImageFile(std::string(words[1]), platform.BackBuffer(), problem)) {
            return RUN_FAILED;
        }
        return RUN_FINISHED;
    }
    return RUN_BAD_LINE;
}

} // namespace

RunResult RunScript(std::istream& script, std::ostream& out, ReplaySession& session,
                    std::string& error) {
    Runner runner(out, session);
    std::string text;
    for (int lineNumber = 1; std::getline(script, text); ++lineNumber) {
        std::string_view line = text;
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) {
            continue;
        }
        std::string problem;
        const RunResult result = runner.Execute(line, problem);
        FoldStep(session);
        if (result == RUN_FINISHED) {
            continue;
        }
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
    return 1;
}

} // namespace glomper
