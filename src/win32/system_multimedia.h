#pragma once

#include <windows.h>

#include <mmsystem.h>

namespace glomper::win32 {

// The two multimedia calls the game makes, from the winmm.dll of the system folder. It is not
// one of the DLLs the system always takes from there, so it is loaded at run time by its full
// path rather than imported: a copy planted beside the program is never taken for it. Either
// pointer is null when the system has none, and the game is then silent.
struct SystemMultimedia {
    decltype(&mciSendCommandA) sendCommand = nullptr;
    decltype(&PlaySoundA) playSound = nullptr;
};

const SystemMultimedia& Multimedia();

// Keeps every DLL loaded from now on, the system's own loads included, to the system folder.
void LoadLibrariesFromTheSystemFolderOnly();

} // namespace glomper::win32
