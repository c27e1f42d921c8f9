#include "headless/replay/dump.h"

#include <cstdio>

namespace glomper {
namespace {

constexpr char HEX_DIGITS[] = "0123456789abcdef";

// Text bytes other than printable ASCII are written as \u00XX, taking them as Latin-1, so the
// line is valid JSON whatever a name holds.
void AppendString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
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

void AppendKey(std::string& out, const char* key) {
    if (out.back() != '{') {
        out += ',';
    }
    out += '"';
    out += key;
    out += "\":";
}

void AppendNumber(std::string& out, const char* key, int64_t value) {
    AppendKey(out, key);
    out += std::to_string(value);
}

template <typename T, typename AppendItem>
void AppendArray(std::string& out, const char* key, const T& items, AppendItem appendItem) {
    AppendKey(out, key);
    out += '[';
    bool first = true;
    for (const auto& item : items) {
        if (!first) {
            out += ',';
        }
        first = false;
        appendItem(item);
    }
    out += ']';
}

void AppendPlayer(std::string& out, const Player& p) {
    AppendKey(out, "player");
    out += '{';
    AppendNumber(out, "x", p.x);
    AppendNumber(out, "y", p.y);
    AppendNumber(out, "spriteBase", p.spriteBase);
    AppendNumber(out, "frame", p.frame);
    AppendNumber(out, "lives", p.lives);
    AppendNumber(out, "score", p.score);
    out += '}';
}

void AppendGhost(std::string& out, const Ghost& g) {
    out += '{';
    AppendNumber(out, "x", g.x);
    AppendNumber(out, "y", g.y);
    AppendNumber(out, "blue", g.blue);
    AppendNumber(out, "dir", g.dir);
    AppendNumber(out, "sightRange", g.sightRange);
    AppendNumber(out, "blinking", g.blinking);
    AppendNumber(out, "blinkCount", g.blinkCount);
    AppendNumber(out, "frightActive", g.frightActive);
    AppendNumber(out, "frightSince", g.frightSince);
    out += '}';
}

std::string GridRow(const MazeGrid& grid, int32_t y) {
    std::string row;
    for (int32_t x = 0; x < MAZE_COLUMNS; ++x) {
        const uint8_t code = grid[static_cast<size_t>(CellIndex(x, y))];
        row += HEX_DIGITS[code & 15u];
    }
    return row;
}

void AppendEvent(std::string& out, const PlatformEvent& e) {
    out += '{';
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
    AppendNumber(out, "gameState", game.flow.gameState);
    AppendNumber(out, "lastKey", game.flow.lastKey);
    AppendNumber(out, "phaseStart", game.flow.phaseStart);
    AppendNumber(out, "levelIndex", game.world.levelIndex);
    AppendPlayer(out, game.world.player);
    AppendArray(out, "ghosts", game.world.ghosts, [&](const Ghost& g) { AppendGhost(out, g); });
    std::array<int32_t, MAZE_ROWS> rows{};
    for (int32_t y = 0; y < MAZE_ROWS; ++y) {
        rows[static_cast<size_t>(y)] = y;
    }
    AppendArray(out, "grid", rows,
                [&](int32_t y) { AppendString(out, GridRow(game.world.grid, y)); });
    AppendNumber(out, "displayedHighScore", game.status.displayedHighScore);
    AppendNumber(out, "livesFrame", game.status.livesFrame);
    AppendArray(out, "highScores", game.highScores.table, [&](const HighScoreEntry& e) {
        out += "{\"name\":";
        AppendString(out, NameOf(e.name));
        out += ",\"score\":" + std::to_string(e.score) + "}";
    });
    AppendKey(out, "entryName");
    AppendString(out, game.highScores.entryName.data());
    AppendKey(out, "music");
    out += '{';
    AppendNumber(out, "deviceId", game.music.deviceId);
    AppendNumber(out, "playing", game.music.playing);
    out += '}';
    AppendKey(out, "clientSize");
    out += '[' + std::to_string(game.clientSize.width) + ',' +
           std::to_string(game.clientSize.height) + ']';
    AppendArray(out, "stars", game.stars, [&](const Star& s) {
        out += '{';
        AppendNumber(out, "x", s.x);
        AppendNumber(out, "y", s.y);
        AppendNumber(out, "speed", s.speed);
        out += '}';
    });
    AppendArray(out, "texts", platform.texts, [&](const TextRecord& t) {
        out += '[' + std::to_string(t.x) + ',' + std::to_string(t.y) + ',';
        AppendString(out, t.text);
        out += ']';
    });
    AppendArray(out, "events", platform.events,
                [&](const PlatformEvent& e) { AppendEvent(out, e); });
    out += '}';
    platform.texts.clear();
    platform.events.clear();
    return out;
}

} // namespace glomper
