#pragma once

#include "core/flow/wait.h"
#include "win32/shell.h"

namespace glomper::win32 {

// Settles what the game waits for, and every wait after it, inside the message that started
// it, holding the thread as a Windows program does: a blocking sleep, the sound played
// synchronously, the modal name dialog. Messages that come meanwhile wait in the queue and are
// handled after, in their order; the timer keeps no more than one tick waiting.
void SettleWaits(Shell& shell, Wait wait);

} // namespace glomper::win32
