#pragma once

#include <SDL.h>
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

namespace glomper::desktop {

// The version box and the About box, each shown on a thread of its own so that the window is
// still drawn while one is open. The game holds still meanwhile: the window takes no keys,
// commands or ticks until it closes. Enter and Escape close either.
class InfoBoxes {
  public:
    // `closedEvent` is the event type pushed when the open box is closed.
    explicit InfoBoxes(uint32_t closedEvent) : closedEvent(closedEvent) {}
    InfoBoxes(const InfoBoxes&) = delete;
    InfoBoxes& operator=(const InfoBoxes&) = delete;
    // A box still open goes with the program, the process SDL shows it in included.
    ~InfoBoxes();

    void ShowVersion(SDL_Window* owner);
    // The About box lists these keys (KeyMap::Help).
    void SetKeys(std::string help) { keys = std::move(help); }
    void ShowAbout(SDL_Window* owner);
    bool Open() const { return thread != nullptr; }
    // The closed event has arrived.
    void Closed();

  private:
    static int Run(void* self);
    void Show(const SDL_MessageBoxData& shown, std::string text);
    // Ends the processes the box's thread started; false when it started none.
    bool EndBoxProcesses() const;

    uint32_t closedEvent;
    SDL_MessageBoxData data{};
    std::string message;
    std::string keys;
    SDL_Thread* thread = nullptr;
    // The box's thread, as the kernel numbers it, once it runs.
    std::atomic<pid_t> threadId{0};
    std::atomic<bool> ending{false};
};

} // namespace glomper::desktop
