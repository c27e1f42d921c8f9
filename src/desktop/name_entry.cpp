/*
 * Turns typed UTF-8 into one byte per character and keeps the result within the entry's length.
 * The single-byte form is what lets the length check and Backspace count bytes as characters.
 */
#include "desktop/name_entry.h"

#include <cstdint>

#include "core/scores/high_score_table.h"

namespace glomper::desktop {
namespace {

constexpr char UNSHOWN = '?';

// The length of the sequence a lead byte starts and the bits it keeps, or 0 for a byte that
// cannot start one.
struct Lead {
    int32_t length;
    uint32_t bits;
};

Lead LeadOf(uint8_t byte) {
    if (byte < 0x80) {
        return {1, byte};
    }
    if ((byte & 0xE0) == 0xC0) {
        return {2, byte & 0x1Fu};
    }
    if ((byte & 0xF0) == 0xE0) {
        return {3, byte & 0x0Fu};
    }
    if ((byte & 0xF8) == 0xF0) {
        return {4, byte & 0x07u};
    }
    return {0, 0};
}

} // namespace

std::string Latin1FromUtf8(std::string_view utf8) {
    std::string latin1;
    size_t at = 0;
    while (at < utf8.size()) {
        // Bytes C3 A9 give 3 << 6 | 0x29 = 0xE9, one Latin-1 byte; E2 82 AC give 0x20AC, which is
        // above 0xFF and becomes '?'.
        const Lead lead = LeadOf(static_cast<uint8_t>(utf8[at]));
        uint32_t code = lead.bits;
        int32_t length = lead.length;
        for (int32_t i = 1; i < length; ++i) {
            const size_t next = at + static_cast<size_t>(i);
            if (next >= utf8.size() || (static_cast<uint8_t>(utf8[next]) & 0xC0) != 0x80) {
                length = 0;
                break;
            }
            code = code << 6 | (static_cast<uint8_t>(utf8[next]) & 0x3Fu);
        }
        if (length == 0) {
            latin1 += UNSHOWN;
            // Only one byte is passed over, so a good character after a broken lead survives: C3
            // 41 gives "?A".
            ++at;
            continue;
        }
        latin1 += code <= 0xFF ? static_cast<char>(code) : UNSHOWN;
        at += static_cast<size_t>(length);
    }
    return latin1;
}

// The starting text is taken as 8-bit already, so it is cut to length but not converted.
NameEntry::NameEntry(std::string_view shown) : text(shown.substr(0, ENTRY_NAME_MAX_LENGTH)) {}

void NameEntry::Type(std::string_view utf8) {
    // Converted before it is cut, so the limit counts characters and not UTF-8 bytes; what does
    // not fit is dropped from the end.
    text += Latin1FromUtf8(utf8);
    if (text.size() > static_cast<size_t>(ENTRY_NAME_MAX_LENGTH)) {
        text.resize(ENTRY_NAME_MAX_LENGTH);
    }
}

void NameEntry::Backspace() {
    if (!text.empty()) {
        text.pop_back();
    }
}

} // namespace glomper::desktop
