// The test driver: a Windows program that the host-side harness runs beside glomper.exe in the
// same Wine session. It reads one command a line (or takes them as arguments) and answers each
// with one line, "ok ..." or "error ...".
//
//   find SECONDS           wait for a shown, painted window of class GLOMPERCLASS
//   handle                 its window handle, in hex
//   client                 its client size: W H
//   outer                  its window rectangle: LEFT TOP W H
//   frame                  the size its frame and menu bar add to the client area: W H
//   metrics                the frame metrics: SM_CXBORDER SM_CYBORDER SM_CXDLGFRAME SM_CYDLGFRAME
//                          SM_CXFRAME SM_CYFRAME SM_CYCAPTION SM_CYMENU
//   depth                  the screen's bits per pixel
//   send MSG WPARAM LPARAM SendMessageA; the result
//   post MSG WPARAM LPARAM PostMessageA
//   together MSG:W:L ...   post several messages while the window's thread is held, so all are
//                          queued before it handles any (and before its next timer message)
//   box CAPTION            wait for a window of the program's thread with that caption (a dialog
//                          or message box); its controls as JSON [[class, id, text], ...]
//   box-post MSG WPARAM LPARAM  PostMessageA to that window
//   box-open               1 while that window is shown, else 0 (a closing window is hidden
//                          at once, but without a window manager Wine takes seconds to end it)
//   box-class              that window's class name
//   box-text ID            the text of that window's control ID as JSON, asked of the control
//                          itself (WM_GETTEXT): what an edit control holds now
//   box-type VK ...        bring that window to the front and tap the keys one by one, as real
//                          input
//   keys VK ...            bring the window to the front, press the keys in order and release
//                          them in reverse, as real input
//   activate               bring the window to the front
//   activate-other         bring a window of the driver's own to the front, so that the
//                          program loses the activation
//   resize W H             give the window a client area of W by H; the new client size
//   capture FILE           the client area as shown, as binary PPM; its size
//   watch FRAMES SECONDS   the pictures the client area shows next, FRAMES of them or as many as
//                          come up in SECONDS, with the tick counts between which each came up
//                          and the sums of its tiles (see frames.cpp)
//   now                    the tick count, the clock the program's timing runs on
//   texts IN OUT X:Y:HEX ...  draws the texts (bytes in hex) at (X, Y) over the PPM picture IN
//                          as the program draws text, into OUT (paths without spaces); the
//                          default font
//   wait-exit SECONDS      wait for the program to end; its exit code
//   resources EXE          the resources of EXE as JSON
//   atlas EXE FILE         the sprite atlas of EXE as binary PPM (paths without spaces)
//   hold FILE              open FILE for reading and share it with no one, as another program
//                          may, until "release"
//   release                close the file held
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <vector>

#include "driver.h"

namespace {

// The one window of class "GLOMPERCLASS" that "find" found, with its thread and process.
struct Target {
    HWND window = nullptr;
    DWORD threadId = 0;
    HANDLE process = nullptr;
};

Target target;
// The file "hold" keeps open.
HANDLE held = INVALID_HANDLE_VALUE;
// The dialog or message box last found with "box".
HWND box = nullptr;

std::string Ok(const std::string& text = "") {
    return text.empty() ? "ok" : "ok " + text;
}

std::string Find(double seconds) {
    const DWORD deadline = GetTickCount() + static_cast<DWORD>(seconds * 1000);
    while (static_cast<LONG>(deadline - GetTickCount()) > 0) {
        HWND window = FindWindowA("GLOMPERCLASS", nullptr);
        // Shown and with nothing left to paint: the first picture is on the screen.
        if (window != nullptr && IsWindowVisible(window) &&
            GetUpdateRect(window, nullptr, FALSE) == 0) {
            DWORD processId = 0;
            target.window = window;
            target.threadId = GetWindowThreadProcessId(window, &processId);
            target.process =
                OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
            return Ok();
        }
        Sleep(2);
    }
    return "error no window of class GLOMPERCLASS";
}

std::string ClientSize() {
    RECT client{};
    GetClientRect(target.window, &client);
    return Ok(std::to_string(client.right) + " " + std::to_string(client.bottom));
}

std::string OuterRect() {
    RECT outer{};
    GetWindowRect(target.window, &outer);
    std::ostringstream reply;
    reply << outer.left << " " << outer.top << " " << outer.right - outer.left << " "
          << outer.bottom - outer.top;
    return Ok(reply.str());
}

// As the platform computes it for the window's style, so independent of any size formula.
std::string FrameSize() {
    RECT frame{};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(target.window, GWL_STYLE)),
                       GetMenu(target.window) != nullptr,
                       static_cast<DWORD>(GetWindowLongA(target.window, GWL_EXSTYLE)));
    return Ok(std::to_string(frame.right - frame.left) + " " +
              std::to_string(frame.bottom - frame.top));
}

std::string Metrics() {
    std::string values;
    for (int metric : {SM_CXBORDER, SM_CYBORDER, SM_CXDLGFRAME, SM_CYDLGFRAME, SM_CXFRAME,
                       SM_CYFRAME, SM_CYCAPTION, SM_CYMENU}) {
        values += std::to_string(GetSystemMetrics(metric));
        values += ' ';
    }
    return Ok(values);
}

std::string Depth() {
    HDC screen = GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return Ok(std::to_string(bits));
}

std::string Together(std::istream& arguments) {
    std::vector<MSG> messages;
    std::string item;
    while (arguments >> item) {
        MSG message{};
        unsigned long long wParam = 0;
        long long lParam = 0;
        if (std::sscanf(item.c_str(), "%u:%llu:%lld", &message.message, &wParam, &lParam) != 3) {
            return "error bad message " + item;
        }
        message.wParam = static_cast<WPARAM>(wParam);
        message.lParam = static_cast<LPARAM>(lParam);
        messages.push_back(message);
    }
    HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, target.threadId);
    if (thread == nullptr || SuspendThread(thread) == static_cast<DWORD>(-1)) {
        return "error cannot hold the window's thread";
    }
    for (const MSG& message : messages) {
        PostMessageA(target.window, message.message, message.wParam, message.lParam);
    }
    ResumeThread(thread);
    CloseHandle(thread);
    return Ok();
}

struct BoxSearch {
    std::string caption;
    HWND found = nullptr;
};

BOOL CALLBACK OnTopWindow(HWND window, LPARAM search) {
    auto& box = *reinterpret_cast<BoxSearch*>(search);
    char caption[256] = {};
    GetWindowTextA(window, caption, sizeof caption);
    if (window != target.window && GetWindowThreadProcessId(window, nullptr) == target.threadId &&
        IsWindowVisible(window) && box.caption == caption) {
        box.found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK OnControl(HWND control, LPARAM list) {
    auto& json = *reinterpret_cast<std::ostringstream*>(list);
    char className[64] = {};
    char text[512] = {};
    GetClassNameA(control, className, sizeof className);
    GetWindowTextA(control, text, sizeof text);
    json << (json.tellp() > 1 ? "," : "") << "[" << JsonString(className) << ","
         << static_cast<int16_t>(GetDlgCtrlID(control)) << "," << JsonString(text) << "]";
    return TRUE;
}

std::string Box(const std::string& caption) {
    BoxSearch search{caption};
    const DWORD deadline = GetTickCount() + 10000;
    while (search.found == nullptr && static_cast<LONG>(deadline - GetTickCount()) > 0) {
        EnumWindows(OnTopWindow, reinterpret_cast<LPARAM>(&search));
        Sleep(10);
    }
    if (search.found == nullptr) {
        return "error no window captioned " + caption;
    }
    box = search.found;
    std::ostringstream json;
    json << "[";
    EnumChildWindows(box, OnControl, reinterpret_cast<LPARAM>(&json));
    json << "]";
    return Ok(json.str());
}

// Brings `window` to the front; false when it does not get there. Without a window manager the
// switch is Wine's own and takes effect at once, but give it a moment.
bool Activate(HWND window) {
    SetForegroundWindow(window);
    for (int i = 0; i < 50 && GetForegroundWindow() != window; ++i) {
        Sleep(10);
    }
    return GetForegroundWindow() == window;
}

std::vector<WORD> KeyCodes(std::istream& arguments) {
    std::vector<WORD> keys;
    unsigned key = 0;
    while (arguments >> key) {
        keys.push_back(static_cast<WORD>(key));
    }
    return keys;
}

INPUT KeyInput(WORD vk, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = flags;
    return input;
}

// All the keys down in order, then up in reverse.
std::vector<INPUT> Chord(const std::vector<WORD>& keys) {
    std::vector<INPUT> inputs;
    for (WORD vk : keys) {
        inputs.push_back(KeyInput(vk, 0));
    }
    for (auto vk = keys.rbegin(); vk != keys.rend(); ++vk) {
        inputs.push_back(KeyInput(*vk, KEYEVENTF_KEYUP));
    }
    return inputs;
}

// Each key down and up in turn.
std::vector<INPUT> Taps(const std::vector<WORD>& keys) {
    std::vector<INPUT> inputs;
    for (WORD vk : keys) {
        inputs.push_back(KeyInput(vk, 0));
        inputs.push_back(KeyInput(vk, KEYEVENTF_KEYUP));
    }
    return inputs;
}

// Real input, to whichever window has the focus once `window` is at the front.
std::string Press(HWND window, std::vector<INPUT> inputs) {
    if (!Activate(window)) {
        return "error cannot bring the window to the front";
    }
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    return sent == inputs.size() ? Ok() : "error SendInput refused the keys";
}

struct OtherWindowStart {
    HWND window = nullptr;
    HANDLE created = nullptr;
};

DWORD WINAPI RunOtherWindow(LPVOID parameter) {
    auto& start = *static_cast<OtherWindowStart*>(parameter);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "GlomperTestOther";
    RegisterClassA(&windowClass);
    // Clear of the program's window, whose captures read the screen.
    start.window =
        CreateWindowExA(0, windowClass.lpszClassName, "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        800, 600, 200, 100, nullptr, nullptr, windowClass.hInstance, nullptr);
    SetEvent(start.created);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        DispatchMessageA(&message);
    }
    return 0;
}

// The driver's own top-level window, made on first use. It lives on a thread of its own that
// keeps handling messages, since activation sends messages to it while the main thread waits
// for the harness.
HWND OtherWindow() {
    static HWND window = nullptr;
    if (window == nullptr) {
        OtherWindowStart start{nullptr, CreateEventA(nullptr, TRUE, FALSE, nullptr)};
        HANDLE thread = CreateThread(nullptr, 0, RunOtherWindow, &start, 0, nullptr);
        if (thread != nullptr) {
            WaitForSingleObject(start.created, INFINITE);
            CloseHandle(thread);
        }
        CloseHandle(start.created);
        window = start.window;
    }
    return window;
}

std::string Resize(int width, int height) {
    RECT outer{};
    RECT client{};
    GetWindowRect(target.window, &outer);
    GetClientRect(target.window, &client);
    const int frameWidth = (outer.right - outer.left) - client.right;
    const int frameHeight = (outer.bottom - outer.top) - client.bottom;
    SetWindowPos(target.window, nullptr, 0, 0, width + frameWidth, height + frameHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return ClientSize();
}

std::string WaitExit(double seconds) {
    if (WaitForSingleObject(target.process, static_cast<DWORD>(seconds * 1000)) != WAIT_OBJECT_0) {
        return "error the program is still running";
    }
    DWORD code = 0;
    GetExitCodeProcess(target.process, &code);
    return Ok(std::to_string(code));
}

// "X:Y:HEX" items, the text's bytes in hex.
bool ParseTexts(std::istream& arguments, std::vector<PlacedText>& texts) {
    std::string item;
    while (arguments >> item) {
        PlacedText text;
        int used = 0;
        if (std::sscanf(item.c_str(), "%d:%d:%n", &text.x, &text.y, &used) != 2 || used == 0 ||
            (item.size() - used) % 2 != 0) {
            return false;
        }
        for (size_t i = used; i < item.size(); i += 2) {
            unsigned byte = 0;
            if (std::sscanf(item.c_str() + i, "%2x", &byte) != 1) {
                return false;
            }
            text.text += static_cast<char>(byte);
        }
        texts.push_back(text);
    }
    return true;
}

std::string Texts(std::istream& arguments) {
    std::string in;
    std::string out;
    std::vector<PlacedText> texts;
    arguments >> in >> out;
    if (!ParseTexts(arguments, texts)) {
        return "error bad text item";
    }
    std::string font;
    return DrawTexts(in, out, texts, font) ? Ok(font) : "error cannot draw the texts";
}

std::string RestOf(std::istream& arguments) {
    std::string rest;
    std::getline(arguments >> std::ws, rest);
    return rest;
}

std::string Run(const std::string& line) {
    std::istringstream arguments(line);
    std::string command;
    arguments >> command;
    if (command == "find") {
        double seconds = 0;
        arguments >> seconds;
        return Find(seconds);
    }
    if (command == "atlas") {
        std::string exe;
        std::string file;
        arguments >> exe >> file;
        return DumpAtlas(exe, file) ? Ok() : "error cannot write the atlas";
    }
    if (command == "now") {
        return Ok(std::to_string(GetTickCount()));
    }
    if (command == "texts") {
        return Texts(arguments);
    }
    if (command == "resources") {
        const std::string json = DumpResources(RestOf(arguments));
        return json.empty() ? "error cannot load the program file" : Ok(json);
    }
    if (command == "hold") {
        held = CreateFileA(RestOf(arguments).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        return held != INVALID_HANDLE_VALUE ? Ok() : "error cannot open the file";
    }
    if (command == "release") {
        return CloseHandle(held) ? Ok() : "error no file held";
    }
    if (target.window == nullptr) {
        return "error no window found yet";
    }
    if (command == "handle") {
        std::ostringstream reply;
        reply << std::hex << reinterpret_cast<uintptr_t>(target.window);
        return Ok(reply.str());
    }
    if (command == "client") {
        return ClientSize();
    }
    if (command == "outer") {
        return OuterRect();
    }
    if (command == "frame") {
        return FrameSize();
    }
    if (command == "metrics") {
        return Metrics();
    }
    if (command == "depth") {
        return Depth();
    }
    if (command == "send" || command == "post" || command == "box-post") {
        UINT message = 0;
        unsigned long long wParam = 0;
        long long lParam = 0;
        arguments >> message >> wParam >> lParam;
        if (command != "send") {
            return PostMessageA(command == "post" ? target.window : box, message,
                                static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam))
                       ? Ok()
                       : "error PostMessageA failed";
        }
        return Ok(std::to_string(SendMessageA(target.window, message, static_cast<WPARAM>(wParam),
                                              static_cast<LPARAM>(lParam))));
    }
    if (command == "together") {
        return Together(arguments);
    }
    if (command == "box") {
        return Box(RestOf(arguments));
    }
    if (command == "box-open") {
        return Ok(box != nullptr && IsWindow(box) && IsWindowVisible(box) ? "1" : "0");
    }
    if (command == "box-text") {
        int id = 0;
        arguments >> id;
        HWND control = GetDlgItem(box, id);
        char text[512] = {};
        if (control == nullptr) {
            return "error no such control";
        }
        SendMessageA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return Ok(JsonString(text));
    }
    if (command == "box-class") {
        char className[64] = {};
        return GetClassNameA(box, className, sizeof className) > 0 ? Ok(className) : "error no box";
    }
    if (command == "box-type") {
        return Press(box, Taps(KeyCodes(arguments)));
    }
    if (command == "keys") {
        return Press(target.window, Chord(KeyCodes(arguments)));
    }
    if (command == "activate" || command == "activate-other") {
        HWND window = command == "activate" ? target.window : OtherWindow();
        return window != nullptr && Activate(window) ? Ok()
                                                     : "error cannot bring the window to the front";
    }
    if (command == "resize") {
        int width = 0;
        int height = 0;
        arguments >> width >> height;
        return Resize(width, height);
    }
    if (command == "capture") {
        Picture picture;
        return ReadClient(target.window, picture) && WritePpm(RestOf(arguments), picture)
                   ? Ok(std::to_string(picture.width) + " " + std::to_string(picture.height))
                   : "error cannot capture the client area";
    }
    if (command == "watch") {
        int frames = 0;
        double seconds = 0;
        arguments >> frames >> seconds;
        return Watch(target.window, frames, seconds);
    }
    if (command == "wait-exit") {
        double seconds = 0;
        arguments >> seconds;
        return WaitExit(seconds);
    }
    return "error unknown command " + command;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> commands(argv + 1, argv + argc);
    std::string line;
    if (commands.empty()) {
        while (std::getline(std::cin, line)) {
            std::cout << Run(line) << std::endl;
        }
        return 0;
    }
    int failures = 0;
    for (const std::string& command : commands) {
        const std::string reply = Run(command);
        failures += reply.rfind("error", 0) == 0 ? 1 : 0;
        std::cout << reply << std::endl;
    }
    return failures == 0 ? 0 : 1;
}
