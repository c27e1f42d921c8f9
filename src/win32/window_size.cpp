/*
 * Sizes a window by its client area: one function estimates the outer size from system metrics,
 * the other measures the live window and corrects it by what the client area lacks.
 */
#include "win32/window_size.h"

namespace glomper::win32 {

SIZE OuterWindowSize(const ClientSize& client) {
    return {client.width + 4 * GetSystemMetrics(SM_CXBORDER) + 2 * GetSystemMetrics(SM_CXDLGFRAME),
            client.height + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) +
                4 * GetSystemMetrics(SM_CYBORDER) + 2 * GetSystemMetrics(SM_CYDLGFRAME)};
}

void FitClientArea(HWND window, ClientSize client) {
    // A second pass for a menu bar that wraps onto another line at the new width.
    for (int pass = 0; pass < 2; ++pass) {
        RECT inner{};
        RECT outer{};
        GetClientRect(window, &inner);
        if (inner.right == client.width && inner.bottom == client.height) {
            return;
        }
        GetWindowRect(window, &outer);
        // Only differences count, so frame thickness need not be known: outer 416, client 400 and
        // wanted 380 give 396.
        SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + client.width - inner.right,
                     outer.bottom - outer.top + client.height - inner.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

} // namespace glomper::win32
