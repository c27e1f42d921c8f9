#include "front/windows_1252.h"

#include <cstdint>

namespace glomper {
namespace {

constexpr char UNMAPPED = '?';

// The length of the sequence a lead byte starts, the bits it keeps and the least character a
// sequence of that length may stand for; length 0 for a byte that cannot start one.
struct Lead {
    int32_t length;
    char32_t bits;
    char32_t least;
};

Lead LeadOf(uint8_t byte) {
    if (byte < 0x80) {
        return {1, byte, 0};
    }
    if ((byte & 0xE0) == 0xC0) {
        return {2, byte & 0x1Fu, 0x80};
    }
    if ((byte & 0xF0) == 0xE0) {
        return {3, byte & 0x0Fu, 0x800};
    }
    if ((byte & 0xF8) == 0xF0) {
        return {4, byte & 0x07u, 0x10000};
    }
    return {0, 0, 0};
}

char ByteOf(char32_t character) {
    for (int32_t byte = 0; byte < 256; ++byte) {
        if (WINDOWS_1252[byte] == character) {
            return static_cast<char>(byte);
        }
    }
    return UNMAPPED;
}

void AppendUtf8(std::string& text, char32_t character) {
    if (character < 0x80) {
        text += static_cast<char>(character);
    } else if (character < 0x800) {
        text += static_cast<char>(0xC0 | character >> 6);
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        // Every character of the code page lies in the basic plane.
        text += static_cast<char>(0xE0 | character >> 12);
        text += static_cast<char>(0x80 | (character >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
}

} // namespace

std::string Windows1252FromUtf8(std::string_view utf8) {
    std::string bytes;
    size_t at = 0;
    while (at < utf8.size()) {
        const Lead lead = LeadOf(static_cast<uint8_t>(utf8[at]));
        char32_t character = lead.bits;
        int32_t length = lead.length;
        for (int32_t i = 1; i < length; ++i) {
            const size_t next = at + static_cast<size_t>(i);
            if (next >= utf8.size() || (static_cast<uint8_t>(utf8[next]) & 0xC0) != 0x80) {
                length = 0;
                break;
            }
            character = character << 6 | (static_cast<uint8_t>(utf8[next]) & 0x3Fu);
        }
        if (length == 0) {
            // A broken sequence: its first byte, and then each byte after it, is one '?'.
            bytes += UNMAPPED;
            ++at;
            continue;
        }
        // An overlong form stands for no character of its own.
        bytes += character < lead.least ? UNMAPPED : ByteOf(character);
        at += static_cast<size_t>(length);
    }
    return bytes;
}

std::string Utf8FromWindows1252(std::string_view bytes) {
    std::string utf8;
    for (const char byte : bytes) {
        AppendUtf8(utf8, WINDOWS_1252[static_cast<uint8_t>(byte)]);
    }
    return utf8;
}

} // namespace glomper
