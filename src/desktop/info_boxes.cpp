#include "desktop/info_boxes.h"

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "front/box_texts.h"
#include "texts.h"

namespace glomper::desktop {
namespace {

constexpr const char CONTROLLER_HELP[] =
    "Game controller: the d-pad or the left stick steers, Start is Pause Game,\n"
    "the A button starts a game.";

constexpr SDL_MessageBoxButtonData OK_BUTTON[] = {
    {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "OK"}};

// The About box's button as the resource script names it, without the '&' that marks its
// access key there: a message box has none.
constexpr auto OKAY_TEXT = [] {
    constexpr std::string_view marked = TEXT_ABOUT_OKAY;
    std::array<char, marked.size()> text{};
    size_t length = 0;
    for (const char c : marked) {
        if (c != '&') {
            text[length++] = c;
        }
    }
    return text;
}();
constexpr SDL_MessageBoxButtonData OKAY_BUTTON[] = {
    {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1,
     OKAY_TEXT.data()}};

} // namespace

InfoBoxes::~InfoBoxes() {
    if (thread == nullptr) {
        return;
    }
    ending = true;
    // A box SDL shows in a process of its own ends with it, and its thread returns; one shown
    // in this process goes with the process.
    if (EndBoxProcesses()) {
        SDL_WaitThread(thread, nullptr);
    } else {
        SDL_DetachThread(thread);
    }
}

void InfoBoxes::ShowVersion(SDL_Window* owner) {
    Show({SDL_MESSAGEBOX_INFORMATION, owner, TEXT_VERSION_CAPTION, nullptr,
          static_cast<int>(std::size(OK_BUTTON)), OK_BUTTON, nullptr},
         VersionText(TEXT_TARGET_DESKTOP));
}

void InfoBoxes::ShowAbout(SDL_Window* owner) {
    Show({SDL_MESSAGEBOX_INFORMATION, owner, TEXT_ABOUT_CAPTION, nullptr,
          static_cast<int>(std::size(OKAY_BUTTON)), OKAY_BUTTON, nullptr},
         AboutHeading(TEXT_TARGET_DESKTOP) +
             "\n\n" TEXT_ABOUT_CREDIT "\n\n" TEXT_ABOUT_COMMENTS "\n" TEXT_ABOUT_ADDRESS "\n\n" +
             keys + "\n" + CONTROLLER_HELP);
}

void InfoBoxes::Show(const SDL_MessageBoxData& shown, std::string text) {
    if (thread != nullptr) {
        return;
    }
    message = std::move(text);
    data = shown;
    data.message = message.c_str();
    threadId = 0;
    thread = SDL_CreateThread(Run, "info box", this);
}

int InfoBoxes::Run(void* self) {
    auto* boxes = static_cast<InfoBoxes*>(self);
    boxes->threadId = static_cast<pid_t>(syscall(SYS_gettid));
    int button = 0;
    if (SDL_ShowMessageBox(&boxes->data, &button) != 0 && !boxes->ending) {
        // As on Windows, a box that cannot be shown is no failure of the game; the text still
        // reaches whoever started it.
        std::fprintf(stderr, "%s\n%s\n", boxes->data.title, boxes->data.message);
    }
    SDL_Event event{};
    event.type = boxes->closedEvent;
    SDL_PushEvent(&event);
    return 0;
}

bool InfoBoxes::EndBoxProcesses() const {
    const pid_t id = threadId;
    if (id == 0) {
        return false;
    }
    std::ifstream children("/proc/self/task/" + std::to_string(id) + "/children");
    bool ended = false;
    pid_t child = 0;
    // The child inherits SDL's handlers, which turn SIGTERM into an event it never reads.
    while (children >> child) {
        ended = kill(child, SIGKILL) == 0 || ended;
    }
    return ended;
}

void InfoBoxes::Closed() {
    if (thread != nullptr) {
        SDL_WaitThread(thread, nullptr);
        thread = nullptr;
    }
}

} // namespace glomper::desktop
