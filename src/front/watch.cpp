/*
 * Plays a replay in a game of its own at a chosen speed. Period and Step each give Play a budget
 * of milliseconds, which it spends on the replay's calls: a tick costs one period, a resume what
 * is left of its wait. The state of a wait is kept in waitLeft and waitBegun, so it can span
 * several periods.
 */
#include "front/watch.h"

#include <algorithm>

#include "core/entry_points.h"

namespace glomper {

Watch::Watch(Replay replay, ClientSize window, Platform& machine,
             std::function<uint32_t(const char*)> playEffect)
    : game(std::make_unique<Game>()), player(std::make_unique<ReplayPlayer>()),
      playEffect(std::move(playEffect)) {
    player->replay = std::move(replay);
    player->windowSize = window;
    StartReplay(*game, *player, machine);
}

bool Watch::Over() const {
    // A mismatch ends the replay early, even with calls left to play.
    return player->nextCall >= player->replay.calls.size() || !player->mismatch.empty();
}

void Watch::Play(Platform& machine, int64_t& budget, bool oneTick) {
    while (!Over()) {
        const ReplayCall& next = player->replay.calls[player->nextCall];
        if (next.kind == CALL_RESUME) {
            // A wait is set up once, so its effect is not played again in the periods it spans.
            if (!waitBegun) {
                waitBegun = true;
                waitLeft = player->wait.kind == WAIT_SOUND ? playEffect(player->wait.sound)
                                                           : player->wait.ms;
            }
            // A wait of 250 ms met with a budget of 100 takes all 100, leaves 150 and returns; the
            // next call goes on from there.
            const int64_t passed = std::min(budget, waitLeft);
            waitLeft -= passed;
            budget -= passed;
            if (waitLeft > 0) {
                return;
            }
            waitBegun = false;
        } else if (next.kind == CALL_TICK) {
            if (budget < TICK_PERIOD_MS) {
                return;
            }
            budget -= TICK_PERIOD_MS;
            PlayNextCall(*game, *player, machine);
            if (oneTick) {
                return;
            }
            continue;
        }
        PlayNextCall(*game, *player, machine);
    }
}

bool Watch::Period(Platform& machine) {
    if (!paused) {
        // At speed 4 the budget holds four ticks, fewer when a wait uses up part of it.
        int64_t budget = int64_t{TICK_PERIOD_MS} * speed;
        Play(machine, budget, false);
    }
    return !Over();
}

void Watch::Step(Platform& machine) {
    if (paused) {
        // As much time as a tick, and whatever wait stands before it.
        int64_t budget = INT32_MAX;
        Play(machine, budget, true);
    }
}

std::string Watch::Status() const {
    const std::string& name = player->replay.outcome.name;
    std::string text = "Replay of " + (name.empty() ? std::string("a game") : name) + ", " +
                       std::to_string(player->replay.outcome.score) + " points: ";
    if (Over()) {
        text += player->mismatch.empty() ? "the end" : "it does not match the game";
    } else {
        text += paused ? "paused (Space goes on, Right steps)"
                       : std::to_string(speed) + "x (1, 2, 4, 8; Space pauses)";
    }
    return text + ", Escape stops";
}

} // namespace glomper
