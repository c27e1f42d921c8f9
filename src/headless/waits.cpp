/*
 * Plays a chain of waits through to its end without really sleeping: each wait is answered at
 * once, and the answer, through Resume or NameEntered, gives the next wait.
 */
#include "headless/waits.h"

#include <string>

#include "wave/wave_length.h"

namespace glomper {

void SettleWaits(Game& game, HeadlessPlatform& platform, Wait wait) {
    while (wait.kind != WAIT_NONE) {
        switch (wait.kind) {
        case WAIT_TIME:
            // The clock moves before Resume, so whatever reads it there already sees the wait as
            // over.
            platform.clock += wait.ms;
            platform.events.push_back({EVENT_SLEEP, "", "", false, wait.ms});
            wait = Resume(game, platform);
            break;
        case WAIT_SOUND:
            platform.events.push_back({EVENT_EFFECT, wait.sound, "", true, 0});
            platform.clock += EffectHoldMs(WaveLengthMs(wait.sound));
            wait = Resume(game, platform);
            break;
        case WAIT_NAME: {
            platform.RecordDialog("IDD_HIGHSCORE");
            const std::string typed =
                platform.pendingName ? *platform.pendingName : std::string(wait.shown);
            // Cleared before the game goes on, so one pending name answers one dialog.
            platform.pendingName.reset();
            wait = NameEntered(game, platform, typed);
            break;
        }
        case WAIT_NONE:
            break;
        }
    }
}

void TickSettled(Game& game, HeadlessPlatform& platform) {
    SettleWaits(game, platform, GameTick(game, platform));
}

} // namespace glomper
