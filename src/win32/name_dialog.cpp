#include "win32/name_dialog.h"

#include "core/scores/high_score_step.h"
#include "resource.h"
#include "win32/shell.h"

namespace glomper::win32 {

INT_PTR CALLBACK HighScoreDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    HighScores& scores = TheShell().game.highScores;
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemTextA(dialog, IDC_ENTRY_NAME, scores.entryName.data());
        return TRUE;
    case WM_COMMAND:
        // The whole wParam: OK with notification 0. Cancel, Esc and the close box do nothing.
        if (wParam == IDOK) {
            char typed[ENTRY_NAME_SIZE] = {};
            const UINT length =
                GetDlgItemTextA(dialog, IDC_ENTRY_NAME, typed, ENTRY_NAME_MAX_LENGTH + 1);
            AcceptHighScoreName(TheShell().game, std::string_view(typed, length));
            EndDialog(dialog, 1);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// The timer stops around the dialog so that no tick runs inside its modal loop.
void WindowsPlatform::RunNameDialog(Game&) {
    KillTimer(mainWindow, GAME_TIMER_ID);
    DialogBoxParamA(instance, "IDD_HIGHSCORE", mainWindow, HighScoreDialogProc, 0);
    SetTimer(mainWindow, GAME_TIMER_ID, GAME_TIMER_INTERVAL_MS, nullptr);
}

} // namespace glomper::win32
