// The music and the sound effects of the Windows platform.
#include "win32/windows_platform.h"

#include <mmsystem.h>

namespace glomper::win32 {

uint32_t WindowsPlatform::OpenMusic(const char* file) {
    MCI_OPEN_PARMSA open{};
    open.lpstrDeviceType = "sequencer";
    open.lpstrElementName = file;
    if (mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT,
                        reinterpret_cast<DWORD_PTR>(&open)) != 0) {
        return 0;
    }
    return open.wDeviceID;
}

void WindowsPlatform::PlayMusicDevice(uint32_t deviceId) {
    // The end of the piece comes back to the main window as MM_MCINOTIFY.
    MCI_PLAY_PARMS play{};
    play.dwCallback = reinterpret_cast<DWORD_PTR>(mainWindow);
    mciSendCommandA(deviceId, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play));
}

void WindowsPlatform::CloseMusic(uint32_t deviceId) {
    mciSendCommandA(deviceId, MCI_STOP, 0, 0);
    mciSendCommandA(deviceId, MCI_CLOSE, 0, 0);
}

void WindowsPlatform::PlayWave(const char* file, bool synchronous) {
    PlaySoundA(file, nullptr, synchronous ? SND_FILENAME : SND_FILENAME | SND_ASYNC);
}

} // namespace glomper::win32
