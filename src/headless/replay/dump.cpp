/*
 * Writes the state of a replay session as one line of JSON, built by hand in a string. DumpState
 * sets the order of the parts, and the helpers place the commas: AppendKey by the last character
 * written, AppendArray by a flag. Names and order of the integer fields come from the field
 * tables. The texts and events are emptied at the end, so a dump holds only those that came after
 * the one before.
 */
#include "headless/replay/dump.h"

#include <cstdio>

#include "core/scores/high_score_table.h"
#include "core/snapshot/state_fields.h"

namespace glomper {
namespace {

constexpr char HEX_DIGITS[] = "0123456789abcdef";

// Text bytes other than printable ASCII are written as \u00XX, taking them as Latin-1, so the
// line is valid JSON whatever a name holds.
void AppendString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        // A plain char may be signed; without the cast a byte such as 0xE9 could be negative and
        // fail as an index into the digits.
        const auto byte = static_cast<uint8_t>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            out += "\\u00";
            out += HEX_DIGITS[byte >> 4];
            out += HEX_DIGITS[byte & 15u];
        } else {
            out += c;
        }
    }
    out += '"';
}

// The comma is left out only right after an opening brace, so `out` must not be empty: back()
// needs a character to look at. A nested object that has just ended leaves '}' there and gets its
// comma. The key is written unescaped and must hold no quote or backslash.
void AppendKey(std::string& out, std::string_view key) {
    if (out.back() != '{') {
        out += ',';
    }
    out += '"';
    out += key;
    out += "\":";
}

void AppendNumber(std::string& out, std::string_view key, int64_t value) {
    AppendKey(out, key);
    out += std::to_string(value);
}

// Items are taken by plain auto&, so a mutable container hands out mutable records, which
// DumpState's callbacks for ghosts and stars take. An empty container gives [].
template <typename T, typename AppendItem>
void AppendArray(std::string& out, const char* key, T& items, AppendItem appendItem) {
    AppendKey(out, key);
    out += '[';
    bool first = true;
    for (auto& item : items) {
        if (!first) {
            out += ',';
        }
        first = false;
        appendItem(item);
    }
    out += ']';
}

// A record's integer fields as a JSON object, in table order.
template <typename Record>
void AppendFields(std::string& out, std::span<const NamedField<Record>> fields, Record& record) {
    // No braces are written here, so the fields can also go straight into an object already open,
    // as DumpState does with the game's own.
    for (const NamedField<Record>& field : fields) {
        AppendNumber(out, field.name, FieldValue(field.bind(record)));
    }
}

template <typename Record>
void AppendObject(std::string& out, std::span<const NamedField<Record>> fields, Record& record) {
    out += '{';
    AppendFields(out, fields, record);
    out += '}';
}

std::string GridRow(const MazeGrid& grid, int32_t y) {
    std::string row;
    for (int32_t x = 0; x < MAZE_COLUMNS; ++x) {
        const uint8_t code = grid[static_cast<size_t>(CellIndex(x, y))];
        // One hex digit a cell, from the low four bits of its code: 0x0A shows as a.
        row += HEX_DIGITS[code & 15u];
    }
    return row;
}

void AppendEvent(std::string& out, const PlatformEvent& e) {
    out += '{';
    // Each kind writes only the members that mean something for it: `sync` for an effect, `action`
    // for music, `ms` for a sleep.
    switch (e.kind) {
    case EVENT_EFFECT:
        out += "\"event\":\"effect\",\"file\":";
        AppendString(out, e.name);
        out += e.sync ? ",\"sync\":true" : ",\"sync\":false";
        break;
    case EVENT_MUSIC:
        out += "\"event\":\"music\",\"action\":";
        AppendString(out, e.action);
        out += ",\"file\":";
        AppendString(out, e.name);
        break;
    case EVENT_SLEEP:
        out += "\"event\":\"sleep\",\"ms\":" + std::to_string(e.ms);
        break;
    case EVENT_PRESENT:
        out += "\"event\":\"present\",\"mode\":";
        AppendString(out, e.name);
        break;
    case EVENT_DIALOG:
        out += "\"event\":\"dialog\",\"name\":";
        AppendString(out, e.name);
        break;
    }
    out += '}';
}

} // namespace

std::string DumpState(ReplaySession& session) {
    Game& game = session.game;
    HeadlessPlatform& platform = session.platform;
    std::string out = "{";
    AppendNumber(out, "clock", platform.clock);
    AppendFields(out, LeadingGameFields(), game);
    AppendKey(out, "player");
    AppendObject(out, PlayerFields(), game.world.player);
    AppendArray(out, "ghosts", game.world.ghosts,
                [&](Ghost& g) { AppendObject(out, GhostFields(), g); });
    // AppendArray walks a container, so the row numbers are put into one, and the callback turns
    // each into the string of its row.
    std::array<int32_t, MAZE_ROWS> rows{};
    for (int32_t y = 0; y < MAZE_ROWS; ++y) {
        rows[static_cast<size_t>(y)] = y;
    }
    AppendArray(out, "grid", rows,
                [&](int32_t y) { AppendString(out, GridRow(game.world.grid, y)); });
    AppendFields(out, TrailingGameFields(), game);
    AppendArray(out, "highScores", game.highScores.table, [&](const HighScoreEntry& e) {
        out += "{\"name\":";
        AppendString(out, NameOf(e.name));
        out += ",\"score\":" + std::to_string(e.score) + "}";
    });
    AppendKey(out, "entryName");
    // Read as a C string up to its first zero byte, so the buffer must hold one.
    AppendString(out, game.highScores.entryName.data());
    AppendKey(out, "music");
    AppendObject(out, MusicFields(), game.music);
    AppendKey(out, "clientSize");
    out += '[' + std::to_string(game.clientSize.width) + ',' +
           std::to_string(game.clientSize.height) + ']';
    AppendArray(out, "stars", game.stars, [&](Star& s) { AppendObject(out, StarFields(), s); });
    AppendArray(out, "texts", platform.texts, [&](const TextRecord& t) {
        out += '[' + std::to_string(t.x) + ',' + std::to_string(t.y) + ',';
        AppendString(out, t.text);
        out += ']';
    });
    AppendArray(out, "events", platform.events,
                [&](const PlatformEvent& e) { AppendEvent(out, e); });
    out += '}';
    // Only these two records are emptied; the platform's tile copies and problems are neither
    // written nor cleared here.
    platform.texts.clear();
    platform.events.clear();
    return out;
}

} // namespace glomper
