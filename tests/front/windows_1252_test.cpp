/*
 * Checks the conversion between Windows-1252 bytes and UTF-8 in both directions, first as a round
 * trip over all 256 bytes and then against fixed examples, including malformed UTF-8.
 */
#include <gtest/gtest.h>

#include <string>

#include "front/windows_1252.h"

namespace glomper {
namespace {

TEST(Windows1252, EveryByteComesBackThroughUtf8) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string stored(1, static_cast<char>(byte));
        const std::string utf8 = Utf8FromWindows1252(stored);
        EXPECT_EQ(Windows1252FromUtf8(utf8), stored) << "byte " << byte;
        // Only the bytes below 0x80 are their own UTF-8.
        EXPECT_EQ(utf8 == stored, byte < 0x80) << "byte " << byte;
    }
}

// What has no byte becomes a question mark. A complete but invalid sequence, such as the overlong
// A, gives one. A broken one gives a mark for its lead byte and decoding resumes at the next byte:
// e2 82 gives two, while c3 c3 a9 gives one and then the accented letter. U+0080 has no byte
// because 0x80 is the euro sign.
TEST(Windows1252, Utf8BecomesTheTablesBytes) {
    struct Case {
        const char* what;
        std::string utf8;
        std::string stored;
    };
    const Case cases[] = {
        {"plain letters", "Ada", "Ada"},
        {"a letter of the upper half", "Zo\xc3\xab", "Zo\xeb"},
        {"the last byte", "\xc3\xbf", "\xff"},
        {"the euro sign", "\xe2\x82\xac", "\x80"},
        {"a curly quote", "\xe2\x80\x99", "\x92"},
        {"the trade mark", "\xe2\x84\xa2", "\x99"},
        {"Y with diaeresis, the table's last C1 position", "\xc5\xb8", "\x9f"},
        {"an undefined byte's C1 control", "\xc2\x81", "\x81"},
        {"a C1 control the code page gives a character", "\xc2\x80", "?"},
        {"a character outside the code page", "\xc4\x80", "?"},
        {"Greek omega and the euro", "\xce\xa9 \xe2\x82\xac", "? \x80"},
        {"outside the basic plane", "\xf0\x9f\x98\x80!", "?!"},
        {"an overlong A", "\xc1\x81", "?"},
        {"cut short", "\xc3", "?"},
        {"cut short in the middle", "\xe2\x82", "??"},
        {"a continuation byte alone", "\x80x", "?x"},
        {"a lead byte where a continuation belongs", "\xc3\xc3\xa9", "?\xe9"},
        {"never a lead byte", "\xff", "?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Windows1252FromUtf8(c.utf8), c.stored) << c.what;
    }
}

// A byte the code page leaves undefined, such as 0x8d, reads as the control character of the same
// number, which is what lets it survive the round trip.
TEST(Windows1252, BytesReadAsTheirCharacters) {
    struct Case {
        std::string stored;
        std::string utf8;
    };
    const Case cases[] = {
        {"Ada", "Ada"},       {"\x80", "\xe2\x82\xac"},         {"\x8d", "\xc2\x8d"},
        {"\x9c", "\xc5\x93"}, {"\xa0\xe9", "\xc2\xa0\xc3\xa9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8FromWindows1252(c.stored), c.utf8);
    }
}

} // namespace
} // namespace glomper
