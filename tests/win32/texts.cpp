#include "driver.h"

// Drawn as the program draws its texts: white on a transparent background in the default font
// of a memory DC compatible with the screen, the kind of DC its back buffer is. So the picture
// has the glyphs of whatever fonts this Wine has, as the program's own would.
bool DrawTexts(const std::string& in, const std::string& out, const std::vector<PlacedText>& texts,
               std::string& font) {
    Picture picture;
    if (!ReadPpm(in, picture)) {
        return false;
    }
    HDC screen = GetDC(nullptr);
    HDC memoryDC = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, picture.width, picture.height);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(memoryDC, bitmap);
    bool drawn = PutPicture(memoryDC, picture);
    SetTextColor(memoryDC, RGB(255, 255, 255));
    SetBkMode(memoryDC, TRANSPARENT);
    for (const PlacedText& text : texts) {
        drawn = drawn && TextOutA(memoryDC, text.x, text.y, text.text.data(),
                                  static_cast<int>(text.text.size())) != 0;
    }
    char face[LF_FACESIZE] = {};
    TEXTMETRICA metrics{};
    GetTextFaceA(memoryDC, sizeof face, face);
    GetTextMetricsA(memoryDC, &metrics);
    font = std::to_string(metrics.tmHeight) + " " + face;
    drawn = drawn && ReadPicture(memoryDC, picture.width, picture.height, picture) &&
            WritePpm(out, picture);
    SelectObject(memoryDC, old);
    DeleteObject(bitmap);
    DeleteDC(memoryDC);
    return drawn;
}
