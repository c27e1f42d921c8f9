#include "desktop/info_boxes.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace glomper::desktop {
namespace {

// __DATE__ is "Mmm dd yyyy" with a space before a single-digit day, __TIME__ "hh:mm:ss": the
// build stamp as the box shows it, fixed when this file is compiled.
constexpr const char VERSION_TEXT[] = "A Glomper Clone for the Desktop\n"
                                      "Compiled on " __DATE__ " at " __TIME__;

constexpr const char ABOUT_TEXT[] =
    "Glomper for the Desktop Version 1.00\n"
    "\n"
    "Written by the Glomper developers and given away free: copy it and share it as you like.\n"
    "\n"
    "Comments and suggestions are always welcome: please send them to us by e-mail.\n"
    "glomper@example.org\n"
    "\n"
    "Arrow keys: steer\n"
    "F2: New Game\n"
    "P or Pause: Pause Game\n"
    "F1: About      Shift+F1: Version\n"
    "F11 or Alt+Enter: fullscreen\n"
    "Ctrl+Q: Exit\n"
    "\n"
    "Game controller: the d-pad or the left stick steers, Start is Pause Game,\n"
    "the A button starts a game.";

constexpr SDL_MessageBoxButtonData OK_BUTTON[] = {
    {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "OK"}};
// Enter only: Escape leaves the About box open.
constexpr SDL_MessageBoxButtonData OKAY_BUTTON[] = {
    {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Okay"}};

// The parent process id in a /proc/PID/stat line: the second field after the name in brackets.
pid_t ParentOf(const std::string& stat) {
    const size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) {
        return 0;
    }
    const size_t parent = stat.find(' ', nameEnd + 2);
    return parent == std::string::npos ? 0 : static_cast<pid_t>(std::atol(stat.c_str() + parent));
}

// On X11 SDL shows a message box from a process of its own, forked from the box's thread, which
// would stay on the screen after the program has gone. The program starts no other process, so
// every child it has is such a box: each is ended, by a signal it cannot catch, since it keeps
// the handlers SDL gave the program, which only turn SIGTERM into a quit event.
void EndBoxProcesses() {
    const pid_t self = getpid();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        std::ifstream file(entry.path() / "stat");
        std::string stat;
        if (std::getline(file, stat) && ParentOf(stat) == self) {
            kill(static_cast<pid_t>(std::atol(entry.path().filename().c_str())), SIGKILL);
        }
    }
}

} // namespace

InfoBoxes::~InfoBoxes() {
    // A box still open at the end goes with the program; its thread ends with the process.
    if (thread != nullptr) {
        EndBoxProcesses();
        SDL_DetachThread(thread);
    }
}

void InfoBoxes::ShowVersion(SDL_Window* owner) {
    Show({SDL_MESSAGEBOX_INFORMATION, owner, "Version Details", VERSION_TEXT,
          static_cast<int>(std::size(OK_BUTTON)), OK_BUTTON, nullptr});
}

void InfoBoxes::ShowAbout(SDL_Window* owner) {
    Show({SDL_MESSAGEBOX_INFORMATION, owner, "About Glomper", ABOUT_TEXT,
          static_cast<int>(std::size(OKAY_BUTTON)), OKAY_BUTTON, nullptr});
}

void InfoBoxes::Show(const SDL_MessageBoxData& data) {
    if (thread != nullptr) {
        return;
    }
    box = {data, closedEvent};
    thread = SDL_CreateThread(Run, "info box", &box);
}

int InfoBoxes::Run(void* data) {
    const auto* box = static_cast<const Box*>(data);
    int button = 0;
    if (SDL_ShowMessageBox(&box->data, &button) != 0) {
        // As on Windows, a box that cannot be shown is no failure of the game; the text still
        // reaches whoever started it.
        std::fprintf(stderr, "%s\n%s\n", box->data.title, box->data.message);
    }
    SDL_Event event{};
    event.type = box->closedEvent;
    SDL_PushEvent(&event);
    return 0;
}

void InfoBoxes::Closed() {
    if (thread != nullptr) {
        SDL_WaitThread(thread, nullptr);
        thread = nullptr;
    }
}

} // namespace glomper::desktop
