/*
 * Keeps a list of timed texts and paints them in bands, stacked up from the bottom of the picture.
 * Showing one records its end time and starts an SDL timer; the timer's callback only pushes an
 * event and leaves the list alone. The list shrinks when TakeEnded is called for that event, or
 * when Hide is.
 */
#include "desktop/notices.h"

#include <SDL.h>

#include <algorithm>

#include "desktop/panel.h"

namespace glomper::desktop {
namespace {

constexpr uint32_t BAND = 0x000000;
constexpr uint32_t EDGE = 0x808080;
constexpr uint32_t INK = 0xFFFFFF;
constexpr int32_t MARGIN = 4;

} // namespace

Notices::~Notices() {
    for (const Notice& notice : shown) {
        SDL_RemoveTimer(notice.timer);
    }
}

void Notices::Show(NoticeKind kind, std::string text, uint32_t ms) {
    // Keeps each kind to one entry and one timer. The new one goes to the end, so it is drawn
    // lowest.
    Hide(kind);
    // Read before the timer starts, so that its end is never later than the timer's.
    const uint64_t until = SDL_GetTicks64() + ms;
    // The event type travels in the timer's pointer, so that no timer outlives what it points at.
    const int timer = SDL_AddTimer(ms, Ended, reinterpret_cast<void*>(uintptr_t{endedEvent}));
    shown.push_back({kind, std::move(text), until, timer});
}

void Notices::Hide(NoticeKind kind) {
    const auto same = std::find_if(shown.begin(), shown.end(),
                                   [&](const Notice& notice) { return notice.kind == kind; });
    if (same != shown.end()) {
        SDL_RemoveTimer(same->timer);
        shown.erase(same);
    }
}

uint32_t Notices::Ended(uint32_t, void* event) {
    // SDL runs this on its timer thread, where pushing an event is allowed but touching `shown`
    // would race with the main thread.
    SDL_Event ended{};
    ended.type = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(event));
    SDL_PushEvent(&ended);
    // Zero stops SDL from running the timer again.
    return 0;
}

bool Notices::TakeEnded() {
    const uint64_t now = SDL_GetTicks64();
    // The clock decides, not the event: one left in the queue by a replaced notice drops nothing
    // still running.
    return std::erase_if(shown, [&](const Notice& notice) { return notice.until <= now; }) > 0;
}

void Notices::Draw(FrameBuffer& picture, const TextPainter& face) const {
    int32_t bottom = picture.height - MARGIN;
    for (auto notice = shown.rbegin(); notice != shown.rend(); ++notice) {
        // On a picture 400 wide the band spans 4 to 396 and the text has 384, from 8 to 392.
        const std::vector<std::string> lines =
            WrappedLines(notice->text, face, picture.width - 4 * MARGIN);
        const int32_t height = static_cast<int32_t>(lines.size()) * face.Height() + 2 * MARGIN;
        const int32_t top = bottom - height;
        FillRect(picture, MARGIN, top, picture.width - 2 * MARGIN, height, EDGE);
        FillRect(picture, MARGIN + 1, top + 1, picture.width - 2 * MARGIN - 2, height - 2, BAND);
        int32_t y = top + MARGIN;
        for (const std::string& line : lines) {
            face.Draw(picture, 2 * MARGIN, y, line, INK);
            y += face.Height();
        }
        bottom = top - MARGIN;
    }
}

} // namespace glomper::desktop
