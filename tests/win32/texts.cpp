#include "driver.h"

namespace {

// The height and face of the DC's font; for an outline font also the family that Wine found
// for it, which a font substitute may have put in place of the face asked for.
std::string FontName(HDC dc) {
    char face[LF_FACESIZE] = {};
    TEXTMETRICA metrics{};
    GetTextFaceA(dc, sizeof face, face);
    GetTextMetricsA(dc, &metrics);
    std::string name = std::to_string(metrics.tmHeight) + " " + face;
    const UINT size = GetOutlineTextMetricsA(dc, 0, nullptr);
    if (size > 0) {
        std::vector<char> outline(size);
        auto* outlineMetrics = reinterpret_cast<OUTLINETEXTMETRICA*>(outline.data());
        if (GetOutlineTextMetricsA(dc, size, outlineMetrics) != 0) {
            name += " (";
            name += outline.data() + reinterpret_cast<size_t>(outlineMetrics->otmpFamilyName);
            name += ")";
        }
    }
    return name;
}

} // namespace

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
    font = FontName(memoryDC);
    drawn = drawn && ReadPicture(memoryDC, picture.width, picture.height, picture) &&
            WritePpm(out, picture);
    SelectObject(memoryDC, old);
    DeleteObject(bitmap);
    DeleteDC(memoryDC);
    return drawn;
}
