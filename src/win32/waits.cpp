/*
 * Works through a chain of waits on the calling thread: each is carried out in full, then the game
 * is told, and its answer is the next wait. WAIT_NONE ends the chain, and passed in first, makes
 * the call do nothing.
 */
#include "win32/waits.h"

#include <windows.h>

#include "core/entry_points.h"

namespace glomper::win32 {

void SettleWaits(Shell& shell, Wait wait) {
    while (wait.kind != WAIT_NONE) {
        switch (wait.kind) {
        case WAIT_TIME:
            Sleep(wait.ms);
            wait = Resume(shell.game, shell.platform);
            break;
        case WAIT_SOUND:
            shell.platform.PlayWaveToEnd(wait.sound);
            wait = Resume(shell.game, shell.platform);
            break;
        case WAIT_NAME: {
            const std::string typed = shell.platform.AskHighScoreName(wait.shown);
            wait = NameEntered(shell.game, shell.platform, typed);
            break;
        }
        case WAIT_NONE:
            break;
        }
    }
}

} // namespace glomper::win32
