#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/frame_buffer.h"
#include "render/text_painter.h"

namespace glomper::desktop {

// How long a problem stays on screen.
constexpr uint32_t PROBLEM_NOTICE_MS = 10000;

// What a notice is about: a new one of a kind takes the place of the last.
enum NoticeKind {
    NOTICE_SOUND,
    NOTICE_PROBLEM,
    NOTICE_SETTINGS,
    NOTICE_MEDIA,
    NOTICE_REPLAY,
    NOTICE_SAVED
};

// Short texts shown over the bottom of the picture for a while, in the game's text face: the
// volume after a sound key, a problem with the high-score table, the settings file or a media
// file.
class Notices {
  public:
    // `endedEvent` is the event type pushed when a notice's time may be up.
    explicit Notices(uint32_t endedEvent) : endedEvent(endedEvent) {}
    Notices(const Notices&) = delete;
    Notices& operator=(const Notices&) = delete;
    ~Notices();

    void Show(NoticeKind kind, std::string text, uint32_t ms);
    // Takes the notice of that kind away, if one is shown.
    void Hide(NoticeKind kind);
    bool Empty() const { return shown.empty(); }
    // Takes the ended event: drops the notices whose time is up; true when one went.
    bool TakeEnded();
    // Draws them over `picture`, each in a black band, wrapped to the picture's width.
    void Draw(FrameBuffer& picture, const TextPainter& face) const;

  private:
    struct Notice {
        NoticeKind kind;
        std::string text;
        uint64_t until;
        int timer;
    };
    static uint32_t Ended(uint32_t interval, void* event);

    uint32_t endedEvent;
    std::vector<Notice> shown;
};

} // namespace glomper::desktop
