#pragma once

#include "core/game.h"

namespace glomper {

// Whether the rules can run from this state without their arithmetic overflowing or their loops
// running for ever: every position, count, frame, flag and index within 65535 either way (the
// largest client size), and no star moving right (a negative speed would carry it off without
// end). The state number, the key, the music's ids and the unsigned tick counts and scores are
// only compared or subtracted, so any value does. A `set` that would leave this is refused.
bool IsSafeState(const Game& game);

} // namespace glomper
