#include "win32/name_dialog.h"

#include "core/entry_points.h"
#include "core/scores/high_score_table.h"
#include "resource.h"
#include "win32/shell.h"

namespace glomper::win32 {
namespace {

// What the dialog shows when it opens, and what was typed when OK ended it.
struct NameEntry {
    std::string shown;
    std::string typed;
};

} // namespace

INT_PTR CALLBACK HighScoreDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        SetDlgItemTextA(dialog, IDC_ENTRY_NAME,
                        reinterpret_cast<NameEntry*>(lParam)->shown.c_str());
        return TRUE;
    case WM_COMMAND:
        // The whole wParam: OK with notification 0. Cancel, Esc and the close box do nothing.
        if (wParam == IDOK) {
            auto* entry = reinterpret_cast<NameEntry*>(GetWindowLongPtrA(dialog, DWLP_USER));
            char typed[ENTRY_NAME_SIZE] = {};
            const UINT length =
                GetDlgItemTextA(dialog, IDC_ENTRY_NAME, typed, ENTRY_NAME_MAX_LENGTH + 1);
            entry->typed.assign(typed, length);
            EndDialog(dialog, 1);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// The timer stops around the dialog so that no tick runs inside its modal loop.
std::string WindowsPlatform::AskHighScoreName(std::string_view shown) {
    NameEntry entry{std::string(shown), {}};
    KillTimer(mainWindow, GAME_TIMER_ID);
    DialogBoxParamA(instance, "IDD_HIGHSCORE", mainWindow, HighScoreDialogProc,
                    reinterpret_cast<LPARAM>(&entry));
    SetTimer(mainWindow, GAME_TIMER_ID, TICK_PERIOD_MS, nullptr);
    return entry.typed;
}

} // namespace glomper::win32
