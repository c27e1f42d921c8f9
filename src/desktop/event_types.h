#pragma once

#include <cstdint>

namespace glomper::desktop {

// The program's own SDL event types.
struct EventTypes {
    uint32_t tick;
    uint32_t musicEnded;
    uint32_t boxClosed;
    uint32_t controlLine;
    uint32_t noticeEnded;
    uint32_t waitOver;
    uint32_t pieceRead;

    // Registers them with SDL, once a run.
    static EventTypes Register();
};

} // namespace glomper::desktop
