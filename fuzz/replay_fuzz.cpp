// Any bytes as a replay: reading them must refuse or accept without fault, what is accepted must
// write back to bytes that read as the same replay, and playing it must end.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/replay/replay_format.h"
#include "core/replay/replay_player.h"
#include "headless/headless_platform.h"

namespace {

// Playing a long replay proves nothing more here than a short one and would slow the search.
constexpr uint32_t PLAYED_TICKS = 3000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto replay = glomper::DecodeReplay({data, size}, error);
    if (!replay) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    const std::vector<uint8_t> written = glomper::EncodeReplay(*replay);
    const auto reread = glomper::DecodeReplay(written, error);
    if (!reread || glomper::EncodeReplay(*reread) != written) {
        std::abort();
    }
    if (replay->outcome.ticks <= PLAYED_TICKS) {
        auto machine = std::make_unique<glomper::HeadlessPlatform>();
        machine->InitGraphics(400, 420);
        glomper::CheckReplay(*replay, *machine);
    }
    return 0;
}
