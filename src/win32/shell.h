#pragma once

#include <windows.h>

#include "core/game.h"
#include "win32/windows_platform.h"

namespace glomper::win32 {

constexpr UINT_PTR GAME_TIMER_ID = 1;

// The process-wide state of the Windows program: the one game and the machine it runs on.
struct Shell {
    Game game;
    WindowsPlatform platform;
};

// The window and dialog procedures have fixed signatures; they reach the shell through here.
Shell& TheShell();

} // namespace glomper::win32
