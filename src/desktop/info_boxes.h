#pragma once

#include <SDL.h>

#include <cstdint>

namespace glomper::desktop {

// The version box and the About box, each shown on a thread of its own so that the game goes
// on underneath, as under the Windows program's modal boxes. While one is open the window
// takes no keys or commands.
class InfoBoxes {
  public:
    // `closedEvent` is the event type pushed when the open box is closed.
    explicit InfoBoxes(uint32_t closedEvent) : closedEvent(closedEvent) {}
    InfoBoxes(const InfoBoxes&) = delete;
    InfoBoxes& operator=(const InfoBoxes&) = delete;
    ~InfoBoxes();

    void ShowVersion(SDL_Window* owner);
    // Ends only with its Okay button or Enter, not with Escape.
    void ShowAbout(SDL_Window* owner);
    bool Open() const { return thread != nullptr; }
    // The closed event has arrived.
    void Closed();

  private:
    struct Box {
        SDL_MessageBoxData data;
        uint32_t closedEvent;
    };
    static int Run(void* box);
    void Show(const SDL_MessageBoxData& data);

    uint32_t closedEvent;
    Box box{};
    SDL_Thread* thread = nullptr;
};

} // namespace glomper::desktop
