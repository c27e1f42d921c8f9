#pragma once

#include "core/entry_points.h"
#include "headless/headless_platform.h"

namespace glomper {

// Settles what the game waits for, and every wait after it, at once on the platform's virtual
// clock, as the Windows program's blocking calls take them: a time moves the clock on and is
// recorded as a sleep; a sound is recorded as a synchronous effect and moves the clock by the
// length of its file; a name is the pending one, or what the dialog shows, recorded as the
// dialog.
void SettleWaits(Game& game, HeadlessPlatform& platform, Wait wait);

// A timer tick with its waits settled.
void TickSettled(Game& game, HeadlessPlatform& platform);

} // namespace glomper
