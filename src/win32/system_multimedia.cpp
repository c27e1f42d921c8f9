#include "win32/system_multimedia.h"

#include <string>

namespace glomper::win32 {
namespace {

// The function of a module by name, as the type it has.
template <typename Function> Function Find(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

SystemMultimedia Load() {
    char folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return {};
    }
    const std::string path = std::string(folder, length) + "\\winmm.dll";
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module == nullptr) {
        return {};
    }
    return {Find<decltype(&mciSendCommandA)>(module, "mciSendCommandA"),
            Find<decltype(&PlaySoundA)>(module, "PlaySoundA")};
}

} // namespace

const SystemMultimedia& Multimedia() {
    static const SystemMultimedia loaded = Load();
    return loaded;
}

void LoadLibrariesFromTheSystemFolderOnly() {
    // Looked up, as a system before its update that brought it has none.
    using SetDirectories = BOOL(WINAPI*)(DWORD);
    const auto set =
        Find<SetDirectories>(GetModuleHandleA("kernel32.dll"), "SetDefaultDllDirectories");
    if (set != nullptr) {
        set(LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
}

} // namespace glomper::win32
