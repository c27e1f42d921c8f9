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

// The window procedure has a fixed signature; it reaches the shell through here (the dialogs get
// what they need through their creation parameter).
Shell& TheShell();

} // namespace glomper::win32
