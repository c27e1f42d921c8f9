#include <string>

#include "win32/windows_platform.h"

namespace glomper::win32 {
namespace {

constexpr const char* PROBLEM_CAPTION = "High Scores";

} // namespace

store::TableFile& WindowsPlatform::Table() {
    if (!table) {
        table.emplace(programFolder + HIGH_SCORE_FILE);
    }
    return *table;
}

TableKeep WindowsPlatform::HoldHighScoreTable() {
    return Table().Hold();
}

void WindowsPlatform::ReleaseHighScoreTable() {
    Table().Release();
}

TableRead WindowsPlatform::ReadHighScoreTable() {
    return Table().Read();
}

TableKeep
WindowsPlatform::KeepHighScoreTable(std::span<const uint8_t, HIGH_SCORE_FILE_SIZE> bytes) {
    return Table().Keep(bytes);
}

// Told from the window's own message, not from inside the tick or the window's creation that
// found it: the box's message loop then runs ticks beneath it as under the other boxes.
void WindowsPlatform::TellProblem(std::string_view message) {
    problems.emplace_back(message);
    PostMessageA(mainWindow, WM_SHOW_PROBLEM, 0, 0);
}

void WindowsPlatform::ShowProblem() {
    if (problems.empty()) {
        return;
    }
    const std::string message = problems.front();
    problems.pop_front();
    MessageBoxA(mainWindow, message.c_str(), PROBLEM_CAPTION, MB_ICONWARNING | MB_OK);
}

} // namespace glomper::win32
