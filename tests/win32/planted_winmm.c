/* A stand-in for the system's winmm.dll, planted beside the program: loaded, it leaves a file
   named "planted-winmm-loaded" in the current folder, and its calls do nothing. */
#define WIN32_LEAN_AND_MEAN /* without the multimedia declarations this file defines */
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)instance;
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH) {
        HANDLE mark = CreateFileA("planted-winmm-loaded", GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, NULL);
        if (mark != INVALID_HANDLE_VALUE) {
            CloseHandle(mark);
        }
    }
    return TRUE;
}

__declspec(dllexport) DWORD_PTR WINAPI
    mciSendCommandA(UINT device, UINT message, DWORD_PTR flags, DWORD_PTR parameters) {
    (void)device;
    (void)message;
    (void)flags;
    (void)parameters;
    return 1;
}

__declspec(dllexport) BOOL WINAPI PlaySoundA(LPCSTR sound, HMODULE module, DWORD flags) {
    (void)sound;
    (void)module;
    (void)flags;
    return FALSE;
}
