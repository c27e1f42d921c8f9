/*
 * Carries a game from one run to the next through a single record file. Keep writes the game and
 * the clock's reading, and TakeUp feeds that record back and sets the clock to go on from the same
 * reading. With an empty path neither does anything.
 */
#include "desktop/kept_game.h"

#include "core/snapshot/resume_record.h"
#include "store/record_file.h"

namespace glomper::desktop {

void KeptGame::TakeUp(Game& game, Platform& platform, GameClock& clock,
                      const std::function<void(const std::string&)>& tell) const {
    if (path.empty()) {
        return;
    }
    const store::FileBytes read = store::ReadRecordFile(path, RESUME_MAX_BYTES);
    if (read.outcome == store::FILE_MISSING) {
        return;
    }
    std::string error;
    uint32_t keptClock = 0;
    if (read.outcome == store::FILE_DONE) {
        const std::string_view record(reinterpret_cast<const char*>(read.bytes.data()),
                                      read.bytes.size());
        // The clock is touched only on success, so a refused record leaves it running as it was.
        if (ResumeFromRecord(record, game, platform, keptClock, error)) {
            clock.GoOnFrom(keptClock);
            return;
        }
    } else {
        error = read.error;
    }
    // Moved out of the way, or the next Keep would write over it or remove it.
    const store::FileResult aside = store::SetRecordAside(path);
    tell("The game kept at the last exit could not be taken up (" + error + "); " +
         (aside.outcome == store::FILE_DONE ? "it is set aside as " + store::AsideFileOf(path)
                                            : "it could not be set aside: " + aside.error) +
         ". A new game starts.");
}

void KeptGame::Keep(const Game& game, uint32_t clock,
                    const std::function<void(const std::string&)>& tell) const {
    if (path.empty()) {
        return;
    }
    if (!HasGameToResume(game)) {
        // Otherwise a game since finished would come back at the next start.
        store::RemoveFile(path);
        return;
    }
    const std::string record = EncodeResumeRecord(game, clock);
    const store::FileResult kept = store::KeepRecordFile(
        path, {reinterpret_cast<const uint8_t*>(record.data()), record.size()});
    if (kept.outcome != store::FILE_DONE) {
        tell("The game in progress could not be kept (" + kept.error + ").");
    }
}

} // namespace glomper::desktop
