#pragma once

#include <string>
#include <string_view>

namespace glomper {

// The character set of the names in the high-score table: the Unicode character of every byte,
// made from res/windows-1252.txt at build time. The code page's five undefined bytes stand for
// the C1 controls of the same number, so every byte reads back as itself.
extern const char32_t WINDOWS_1252[256];

// The text in windows-1252: a character the code page lacks, and every byte of a broken UTF-8
// sequence, becomes '?'.
std::string Windows1252FromUtf8(std::string_view utf8);
// The windows-1252 bytes as UTF-8.
std::string Utf8FromWindows1252(std::string_view bytes);

} // namespace glomper
