#include "desktop/desktop_platform.h"

namespace glomper::desktop {

void DesktopPlatform::PresentBuffer(RasterOp op, int32_t clientWidth, int32_t clientHeight) {
    // A minimised window has no client area to show anything in.
    if (clientWidth <= 0 || clientHeight <= 0) {
        return;
    }
    if (op == RASTER_COPY) {
        screen.Present(BackBuffer());
    } else {
        screen.PresentBlack();
    }
}

void DesktopPlatform::PlayWave(const char* file, bool synchronous) {
    const uint32_t length = audio.PlayEffect(file);
    // A synchronous effect holds the thread for its length, as on Windows.
    if (synchronous) {
        clock.Sleep(length);
    }
}

void DesktopPlatform::ShowVersionBox() {
    boxes.ShowVersion(screen.Window());
}

void DesktopPlatform::ShowAboutBox() {
    boxes.ShowAbout(screen.Window());
}

} // namespace glomper::desktop
