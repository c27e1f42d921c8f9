// The music and the sound effects of the Windows platform.
#include "win32/windows_platform.h"

#include <mmsystem.h>

#include "win32/system_multimedia.h"

#include <string>

namespace glomper::win32 {
namespace {

// Media are played only from files on a disk: a folder, a device or a pipe under the name could
// hold the game. A name that cannot be looked at goes to the system as ever, which has its own
// answer for a missing file.
bool IsNotADiskFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return true;
    }
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool disk = GetFileType(file) == FILE_TYPE_DISK;
    CloseHandle(file);
    return !disk;
}

} // namespace

uint32_t WindowsPlatform::OpenMusic(const char* file) {
    const std::string path = programFolder + file;
    if (IsNotADiskFile(path)) {
        return 0;
    }
    MCI_OPEN_PARMSA open{};
    open.lpstrDeviceType = "sequencer";
    open.lpstrElementName = path.c_str();
    const auto send = Multimedia().sendCommand;
    if (send == nullptr || send(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT,
                                reinterpret_cast<DWORD_PTR>(&open)) != 0) {
        return 0;
    }
    return open.wDeviceID;
}

void WindowsPlatform::PlayMusicDevice(uint32_t deviceId) {
    // The end of the piece comes back to the main window as MM_MCINOTIFY.
    MCI_PLAY_PARMS play{};
    play.dwCallback = reinterpret_cast<DWORD_PTR>(mainWindow);
    if (const auto send = Multimedia().sendCommand) {
        send(deviceId, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play));
    }
}

void WindowsPlatform::CloseMusic(uint32_t deviceId) {
    if (const auto send = Multimedia().sendCommand) {
        send(deviceId, MCI_STOP, 0, 0);
        send(deviceId, MCI_CLOSE, 0, 0);
    }
}

void WindowsPlatform::PlayWave(const char* file) {
    PlaySoundFile(file, false);
}

void WindowsPlatform::PlayWaveToEnd(const char* file) {
    PlaySoundFile(file, true);
}

void WindowsPlatform::PlaySoundFile(const char* file, bool synchronous) {
    const std::string path = programFolder + file;
    const auto play = Multimedia().playSound;
    if (play == nullptr || IsNotADiskFile(path)) {
        return;
    }
    play(path.c_str(), nullptr, synchronous ? SND_FILENAME : SND_FILENAME | SND_ASYNC);
}

} // namespace glomper::win32
