// Reads a program's resources back the way Windows loads them, for comparison with what the
// resource script means.
#include <cstdint>
#include <cstring>
#include <sstream>
#include <vector>

#include "driver.h"

namespace {

std::string Narrow(const wchar_t* text) {
    // With a length of -1 the count includes the terminating NUL, so L"OK" gives 3 and the string
    // is made 2 long. The second call writes that NUL onto the string's own terminator.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(size > 0 ? static_cast<size_t>(size - 1) : 0, '\0');
    // A size of 1 is an empty text and 0 a failed conversion; both come back as an empty string.
    if (size > 1) {
        WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), size, nullptr, nullptr);
    }
    return narrow;
}

// A resource type or name: a number, or a JSON string.
std::string IdText(LPCSTR id) {
    // An id whose bits above the low 16 are clear is the number itself, not an address, so it must
    // not be read as a string.
    if (IS_INTRESOURCE(id)) {
        return std::to_string(reinterpret_cast<uintptr_t>(id));
    }
    return JsonString(id);
}

// A walk through a dialog template: little-endian words, strings and ordinals.
struct TemplateReader {
    // Kept at the template's first byte, because AlignDword measures offsets from there; only `at`
    // moves.
    const unsigned char* start;
    const unsigned char* at;

    uint16_t Word() {
        uint16_t value;
        std::memcpy(&value, at, 2);
        at += 2;
        return value;
    }
    uint32_t Dword() { return Word() | static_cast<uint32_t>(Word()) << 16; }
    int16_t Short() { return static_cast<int16_t>(Word()); }
    // Moves on to the next multiple of four from the template's start: offset 30 becomes 32, and
    // 32 stays.
    void AlignDword() {
        while ((at - start) % 4 != 0) {
            ++at;
        }
    }
    // A string, an ordinal (as its number), or nothing (as an empty string).
    std::string StringOrOrdinal(int& ordinal) {
        // The first word decides the form: 0 is an empty field, 0xFFFF announces an ordinal in the
        // next word, and anything else is already the first character of a string.
        ordinal = 0;
        const uint16_t first = Word();
        if (first == 0) {
            return "";
        }
        if (first == 0xFFFF) {
            ordinal = Word();
            return "";
        }
        // Steps back over the word just read, since it belongs to the text. L"OK" then takes 2 *
        // (2 + 1) = 6 bytes, terminator included.
        at -= 2;
        const auto* text = reinterpret_cast<const wchar_t*>(at);
        at += 2 * (std::wcslen(text) + 1);
        return Narrow(text);
    }
    // For fields where only text matters: an ordinal is still consumed, so the reader stays in
    // step, but it is reported as an empty string.
    std::string String() {
        int ordinal = 0;
        return StringOrOrdinal(ordinal);
    }
    void Rect(std::ostream& json) {
        json << "[" << Short();
        for (int i = 0; i < 3; ++i) {
            json << "," << Short();
        }
        json << "]";
    }
};

// The predefined control classes are stored as ordinals 0x80 and on.
std::string ControlClass(TemplateReader& reader) {
    static const char* const predefined[] = {"Button",  "Edit",      "Static",
                                             "ListBox", "ScrollBar", "ComboBox"};
    int ordinal = 0;
    const std::string name = reader.StringOrOrdinal(ordinal);
    // Ordinal 0x82, for example, gives index 2, "Static". An ordinal outside the table leaves the
    // name empty, and a class stored as text is returned as it stands.
    if (ordinal >= 0x80 && ordinal < 0x86) {
        return predefined[ordinal - 0x80];
    }
    return name;
}

// Both template forms, DIALOG and DIALOGEX.
std::string DumpDialog(HMODULE module, const char* name) {
    HRSRC found = FindResourceA(module, name, MAKEINTRESOURCEA(5));
    if (found == nullptr) {
        return "null";
    }
    const auto* start =
        static_cast<const unsigned char*>(LockResource(LoadResource(module, found)));
    TemplateReader reader{start, start};
    // An extended template opens with the words 1 and 0xFFFF, where the plain form has its style.
    // The test consumes one or two words, depending on where it stops, so `at` is set back to the
    // start before the real reading begins.
    const bool extended = reader.Word() == 1 && reader.Word() == 0xFFFF;
    reader.at = start;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    if (extended) {
        reader.Dword(); // version and signature
        reader.Dword(); // help id
        // The two forms store the styles in opposite order: extended style first here, style first
        // in the plain form. The controls below differ in the same way.
        exStyle = reader.Dword();
        style = reader.Dword();
    } else {
        style = reader.Dword();
        exStyle = reader.Dword();
    }
    const int count = reader.Word();
    std::ostringstream json;
    json << "{\"style\":" << style << ",\"exStyle\":" << exStyle << ",\"rect\":";
    reader.Rect(json);
    json << ",\"menu\":" << JsonString(reader.String());
    json << ",\"class\":" << JsonString(reader.String());
    json << ",\"caption\":" << JsonString(reader.String());
    // The font fields exist only when this style bit is set; reading them without it would take
    // bytes of the first control for a font and put all later reads out of step.
    if ((style & DS_SETFONT) != 0) {
        json << ",\"fontSize\":" << reader.Word();
        if (extended) {
            reader.Word(); // weight
            reader.Word(); // italic, character set
        }
        json << ",\"font\":" << JsonString(reader.String());
    }
    json << ",\"controls\":[";
    for (int i = 0; i < count; ++i) {
        // Each control starts on a four-byte boundary, while the strings and creation data before
        // it can end between two.
        reader.AlignDword();
        uint32_t itemStyle = 0;
        uint32_t itemExStyle = 0;
        if (extended) {
            reader.Dword(); // help id
            itemExStyle = reader.Dword();
            itemStyle = reader.Dword();
        } else {
            itemStyle = reader.Dword();
            itemExStyle = reader.Dword();
        }
        json << (i > 0 ? "," : "") << "{\"rect\":";
        reader.Rect(json);
        // The id is 32 bits wide in the extended form and 16 in the plain one. Both are read as
        // signed, so a stored 0xFFFFFFFF and a stored 0xFFFF both come out as -1.
        const int id = extended ? static_cast<int32_t>(reader.Dword()) : reader.Short();
        // C++17 evaluates a chain of << from left to right, so the class is read before the text,
        // as they are stored.
        json << ",\"id\":" << id << ",\"class\":" << JsonString(ControlClass(reader));
        json << ",\"text\":" << JsonString(reader.String()) << ",\"style\":" << itemStyle
             << ",\"exStyle\":" << itemExStyle << "}";
        // The right side of += is evaluated first, so `at` is already past the count word when the
        // count is added.
        reader.at += reader.Word(); // creation data
    }
    json << "]}";
    return json.str();
}

// Lists the items in menu order and calls itself for each popup, so submenus nest in the JSON as
// they do in the menu. A failed count of -1 skips the loop and gives an empty list.
std::string DumpMenu(HMENU menu) {
    std::ostringstream json;
    json << "[";
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        MENUITEMINFOA item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU | MIIM_STATE;
        item.dwTypeData = text;
        // The call replaces cch with the text's length, so the structure is set up afresh for each
        // item. Texts longer than 255 characters are cut to fit the buffer.
        item.cch = sizeof text;
        // TRUE makes `i` a position rather than a command id.
        GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &item);
        json << (i > 0 ? "," : "");
        if ((item.fType & MFT_SEPARATOR) != 0) {
            json << "{\"separator\":true}";
        } else if (item.hSubMenu != nullptr) {
            json << "{\"text\":" << JsonString(text) << ",\"items\":" << DumpMenu(item.hSubMenu)
                 << "}";
        } else {
            json << "{\"text\":" << JsonString(text) << ",\"id\":" << item.wID
                 << ",\"state\":" << item.fState << "}";
        }
    }
    json << "]";
    return json.str();
}

std::string DumpAccelerators(HMODULE module) {
    std::ostringstream json;
    json << "[";
    HACCEL table = LoadAcceleratorsA(module, MAKEINTRESOURCEA(100));
    if (table != nullptr) {
        // Without a buffer the call only returns the number of entries, which sizes the vector for
        // the second call. A missing table leaves the list empty rather than null.
        std::vector<ACCEL> entries(static_cast<size_t>(CopyAcceleratorTableA(table, nullptr, 0)));
        CopyAcceleratorTableA(table, entries.data(), static_cast<int>(entries.size()));
        for (size_t i = 0; i < entries.size(); ++i) {
            // fVirt is a BYTE, which the stream would print as a character without the conversion
            // to int.
            json << (i > 0 ? "," : "") << "{\"flags\":" << int{entries[i].fVirt}
                 << ",\"key\":" << entries[i].key << ",\"command\":" << entries[i].cmd << "}";
        }
    }
    json << "]";
    return json.str();
}

// Returns null when the resource is not found. The bytes lie in the loaded module, so they need no
// freeing but must not be used after FreeLibrary.
const unsigned char* ResourceBytes(HMODULE module, const char* name, int type) {
    HRSRC found = FindResourceA(module, name, MAKEINTRESOURCEA(type));
    if (found == nullptr) {
        return nullptr;
    }
    return static_cast<const unsigned char*>(LockResource(LoadResource(module, found)));
}

// The atlas as stored: its header gives size, depth and compression.
std::string DumpBitmap(HMODULE module) {
    const unsigned char* bytes = ResourceBytes(module, "SPRITEIMAGES", 2);
    if (bytes == nullptr) {
        return "null";
    }
    BITMAPINFOHEADER header;
    // A bitmap resource has no file header, so its bytes begin with this structure.
    std::memcpy(&header, bytes, sizeof header);
    std::ostringstream json;
    json << "{\"width\":" << header.biWidth << ",\"height\":" << header.biHeight
         << ",\"bits\":" << header.biBitCount << ",\"compression\":" << header.biCompression << "}";
    return json.str();
}

// The icon group: a 6-byte header, then 14-byte entries of width, height, colours, ...
std::string DumpIcon(HMODULE module) {
    const unsigned char* group = ResourceBytes(module, "MAINICON", 14);
    if (group == nullptr) {
        return "null";
    }
    // The count is a little-endian word at offset 4: bytes 02 00 mean two images, whose entries
    // start at offsets 6 and 20.
    const int count = group[4] | group[5] << 8;
    std::ostringstream json;
    json << "[";
    for (int i = 0; i < count; ++i) {
        const unsigned char* entry = group + 6 + 14 * i;
        // Sizes are single bytes printed as stored; the icon format writes 256 as 0.
        json << (i > 0 ? "," : "") << "{\"width\":" << int{entry[0]}
             << ",\"height\":" << int{entry[1]} << ",\"colors\":" << int{entry[2]} << "}";
    }
    json << "]";
    return json.str();
}

// Splits two DWORDs into four numbers, high word first: 0x00010002 and 0x00030004 give [1,2,3,4].
void VersionParts(std::ostream& json, DWORD high, DWORD low) {
    json << "[" << HIWORD(high) << "," << LOWORD(high) << "," << HIWORD(low) << "," << LOWORD(low)
         << "]";
}

std::string DumpVersion(const std::string& path) {
    DWORD ignored = 0;
    // The size is 0 when the file has no version information, and the empty vector then leads to
    // "null".
    std::vector<char> data(GetFileVersionInfoSizeA(path.c_str(), &ignored));
    if (data.empty() ||
        !GetFileVersionInfoA(path.c_str(), 0, static_cast<DWORD>(data.size()), data.data())) {
        return "null";
    }
    void* value = nullptr;
    UINT length = 0;
    std::ostringstream json;
    json << "{";
    // `value` points into `data`, so nothing is freed, and `data` must outlive each use of it.
    if (VerQueryValueA(data.data(), "\\", &value, &length) && length >= sizeof(VS_FIXEDFILEINFO)) {
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        json << "\"fileVersion\":";
        VersionParts(json, fixed->dwFileVersionMS, fixed->dwFileVersionLS);
        json << ",\"productVersion\":";
        VersionParts(json, fixed->dwProductVersionMS, fixed->dwProductVersionLS);
        json << ",\"flagsMask\":" << fixed->dwFileFlagsMask << ",\"flags\":" << fixed->dwFileFlags
             << ",\"os\":" << fixed->dwFileOS << ",\"type\":" << fixed->dwFileType
             << ",\"subtype\":" << fixed->dwFileSubtype << ",";
    }
    json << "\"translation\":[";
    if (VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", &value, &length)) {
        const auto* pairs = static_cast<const WORD*>(value);
        // The length is in bytes and a pair of WORDs takes 4, so a length of 8 gives two pairs.
        for (UINT i = 0; i < length / 4; ++i) {
            json << (i > 0 ? "," : "") << "[" << pairs[2 * i] << "," << pairs[2 * i + 1] << "]";
        }
    }
    json << "],\"strings\":{";
    static const char* const names[] = {"CompanyName",  "FileDescription", "FileVersion",
                                        "InternalName", "LegalCopyright",  "OriginalFilename",
                                        "ProductName",  "ProductVersion"};
    const char* separator = "";
    for (const char* name : names) {
        // Only the string block under this one key is looked up; strings stored under another
        // language and code page do not appear.
        std::string key = "\\StringFileInfo\\040904B0\\";
        key += name;
        if (VerQueryValueA(data.data(), key.c_str(), &value, &length)) {
            json << separator << JsonString(name) << ":"
                 << JsonString(static_cast<const char*>(value));
            // Set only once a string has been written, so names that are missing leave no stray
            // comma, even at the front.
            separator = ",";
        }
    }
    json << "}}";
    return json.str();
}

// Every resource as [type, name, language], gathered into the stream at `list`.
BOOL CALLBACK OnLanguage(HMODULE, LPCSTR type, LPCSTR name, WORD language, LONG_PTR list) {
    auto& json = *reinterpret_cast<std::ostringstream*>(list);
    // The stream's position tells whether this is the first entry, which holds across all types
    // and names because they share one stream. It must therefore start out empty.
    json << (json.tellp() > 0 ? "," : "") << "[" << IdText(type) << "," << IdText(name) << ","
         << language << "]";
    return TRUE;
}

// The middle step of a nested enumeration: OnType calls this for each name of a type, and this
// calls OnLanguage for each language, handing the same stream pointer down. Returning TRUE keeps
// the enumeration going.
BOOL CALLBACK OnName(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR list) {
    EnumResourceLanguagesA(module, type, name, OnLanguage, list);
    return TRUE;
}

BOOL CALLBACK OnType(HMODULE module, LPSTR type, LONG_PTR list) {
    EnumResourceNamesA(module, type, OnName, list);
    return TRUE;
}

} // namespace

std::string DumpResources(const std::string& path) {
    // Loaded as a data file, the program is mapped for its resources without any of its code being
    // run.
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) {
        return "";
    }
    // A stream of its own, because OnLanguage puts a comma before its entry as soon as the stream
    // holds text; writing straight into `json` would give a leading comma.
    std::ostringstream list;
    EnumResourceTypesA(module, OnType, reinterpret_cast<LONG_PTR>(&list));
    HMENU menu = LoadMenuA(module, "IDR_MENU1");
    std::ostringstream json;
    json << "{\"resources\":[" << list.str() << "]";
    json << ",\"menu\":" << (menu != nullptr ? DumpMenu(menu) : "null");
    json << ",\"accelerators\":" << DumpAccelerators(module);
    json << ",\"dialogs\":{\"IDD_ABOUT\":" << DumpDialog(module, "IDD_ABOUT")
         << ",\"IDD_HIGHSCORE\":" << DumpDialog(module, "IDD_HIGHSCORE") << "}";
    json << ",\"bitmap\":" << DumpBitmap(module);
    json << ",\"icon\":" << DumpIcon(module);
    json << ",\"version\":" << DumpVersion(path) << "}";
    // Released only after the last dump that reads from the module; by now `json` holds its own
    // copy of everything.
    FreeLibrary(module);
    return json.str();
}
