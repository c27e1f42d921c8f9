#pragma once

#include "core/replay/forwarding_platform.h"
#include "core/state/replay.h"

namespace glomper {

// The machine as the core sees it while a game is recorded: every call goes on to the real
// platform, and what the game reads from it (the clock) is added to the
// recording's last call as well. With no recording running it only passes calls on.
class RecordingPlatform final : public ForwardingPlatform {
  public:
    RecordingPlatform(ReplayRecording& recording, Platform& machine)
        : ForwardingPlatform(machine), recording(recording) {}

    uint32_t TickCount() override;

  private:
    ReplayRecording& recording;
};

} // namespace glomper
