#pragma once

#include <string>
#include <string_view>

namespace glomper::desktop {

// UTF-8 text as the high-score table's 8-bit characters: characters up to U+00FF as their
// Latin-1 byte, every other character (and every byte of a broken sequence) as '?'.
std::string Latin1FromUtf8(std::string_view utf8);

// The text being typed into the new-high-score entry, in the table's 8-bit characters, kept to
// the length the entry holds.
class NameEntry {
  public:
    explicit NameEntry(std::string_view shown);

    void Type(std::string_view utf8);
    void Backspace();
    const std::string& Text() const { return text; }

  private:
    std::string text;
};

} // namespace glomper::desktop
