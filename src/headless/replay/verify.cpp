#include "headless/replay/verify.h"

#include <memory>
#include <ostream>

#include "core/replay/replay_player.h"
#include "headless/headless_platform.h"
#include "headless/replay/replay_file.h"

namespace glomper {

int VerifyReplayFile(const std::string& path, std::ostream& out, std::ostream& errors) {
    std::string error;
    const std::optional<Replay> replay = ReadReplayFile(path, error);
    if (!replay) {
        errors << "glomper-replay: " << error << '\n';
        return 1;
    }
    auto machine = std::make_unique<HeadlessPlatform>();
    machine->InitGraphics(replay->start.clientWidth, replay->start.clientHeight);
    const ReplayCheck check = CheckReplay(*replay, *machine);
    out << "score " << check.reached.score << '\n'
        << "maze " << check.reached.levelIndex << '\n'
        << "ticks " << check.reached.ticks << '\n'
        << "name " << check.reached.name << '\n';
    if (!check.matches) {
        errors << "glomper-replay: " << path << ": " << check.problem << '\n';
        return 1;
    }
    out << "verified\n";
    return 0;
}

} // namespace glomper
