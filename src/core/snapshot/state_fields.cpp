/*
 * Gives the game's integers names, so that they can be listed, looked up, read and stored without
 * the caller knowing their types. Each table pairs a name with a function that binds it to one
 * record, giving a FieldRef of type and address. FindField resolves a dotted name to such a
 * reference, while other code can walk the tables through the spans. FieldValue and SetField then
 * use the type to choose how the address is read or written. A reference is valid only as long as
 * the record it was bound to.
 */
#include "core/snapshot/state_fields.h"

#include <charconv>
#include <cstring>
#include <type_traits>
#include <vector>

namespace glomper {
namespace {

// Gives at least one part, even for an empty name, so parts[0] can be read without a test.
// "ghosts.0.x" gives three parts, and "a..b" gives three with an empty one in the middle.
std::vector<std::string_view> SplitDots(std::string_view name) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = name.find('.', start);
        // With no dot left the count is far too large, and substr cuts it to the end of the name.
        parts.push_back(name.substr(start, dot - start));
        if (dot == std::string_view::npos) {
            return parts;
        }
        start = dot + 1;
    }
}

// The limit itself is refused: with a limit of 2 only 0 and 1 pass. An empty text or one with
// other characters after the number is refused too.
std::optional<int32_t> IndexBelow(std::string_view text, int32_t limit) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value >= limit) {
        return std::nullopt;
    }
    return value;
}

FieldRef Int(int32_t& field) {
    return {FIELD_INT32, &field};
}
FieldRef Uint(uint32_t& field) {
    return {FIELD_UINT32, &field};
}
FieldRef Flag(bool& field) {
    return {FIELD_BOOL, &field};
}
template <typename Enum> FieldRef Enum32(Enum& field) {
    // FieldValue and SetField copy exactly an int32_t at this address, so an enumeration of
    // another size must not get this type.
    static_assert(std::is_same_v<std::underlying_type_t<Enum>, int32_t>);
    return {FIELD_ENUM32, &field};
}

// The resume record uses these names as its keys, so renaming one makes records kept under the old
// name unreadable.
constexpr NamedField<Game> LEADING_GAME_FIELDS[] = {
    {"gameState", [](Game& g) { return Enum32(g.flow.gameState); }},
    {"lastKey", [](Game& g) { return Int(g.flow.lastKey); }},
    {"phaseStart", [](Game& g) { return Uint(g.flow.phaseStart); }},
    {"levelIndex", [](Game& g) { return Int(g.world.levelIndex); }},
};
constexpr NamedField<Game> TRAILING_GAME_FIELDS[] = {
    {"displayedHighScore", [](Game& g) { return Uint(g.status.displayedHighScore); }},
    {"livesFrame", [](Game& g) { return Int(g.status.livesFrame); }},
};
// FindField does not search this table, so these fields cannot be reached by name there.
// "random.state" splits into two parts, and no group there is called random.
constexpr NamedField<Game> UNDUMPED_GAME_FIELDS[] = {
    {"random.state", [](Game& g) { return Uint(g.random.state); }},
    {"beat", [](Game& g) { return Enum32(g.flow.beat); }},
    {"deathFrame", [](Game& g) { return Int(g.flow.deathFrame); }},
    {"tickPart", [](Game& g) { return Enum32(g.flow.tickPart); }},
};
constexpr NamedField<Player> PLAYER_FIELDS[] = {
    {"x", [](Player& p) { return Int(p.x); }},
    {"y", [](Player& p) { return Int(p.y); }},
    {"spriteBase", [](Player& p) { return Int(p.spriteBase); }},
    {"frame", [](Player& p) { return Int(p.frame); }},
    {"lives", [](Player& p) { return Int(p.lives); }},
    {"score", [](Player& p) { return Uint(p.score); }},
};
constexpr NamedField<Ghost> GHOST_FIELDS[] = {
    {"x", [](Ghost& g) { return Int(g.x); }},
    {"y", [](Ghost& g) { return Int(g.y); }},
    {"blue", [](Ghost& g) { return Flag(g.blue); }},
    {"dir", [](Ghost& g) { return Int(g.dir); }},
    {"sightRange", [](Ghost& g) { return Int(g.sightRange); }},
    {"blinking", [](Ghost& g) { return Flag(g.blinking); }},
    {"blinkCount", [](Ghost& g) { return Int(g.blinkCount); }},
    {"frightActive", [](Ghost& g) { return Flag(g.frightActive); }},
    {"frightSince", [](Ghost& g) { return Uint(g.frightSince); }},
};
// Reached through FindField as music.deviceId and music.playing; the resume record does not list
// them, since music stays with the current run.
constexpr NamedField<MusicState> MUSIC_FIELDS[] = {
    {"deviceId", [](MusicState& m) { return Int(m.deviceId); }},
    {"playing", [](MusicState& m) { return Enum32(m.playing); }},
};
constexpr NamedField<Star> STAR_FIELDS[] = {
    {"x", [](Star& s) { return Int(s.x); }},
    {"y", [](Star& s) { return Int(s.y); }},
    {"speed", [](Star& s) { return Int(s.speed); }},
};

template <typename Record>
std::optional<FieldRef> Named(std::span<const NamedField<Record>> fields, Record& record,
                              std::string_view name) {
    // The whole name must match, including case, and the first match is taken.
    for (const NamedField<Record>& field : fields) {
        if (field.name == name) {
            return field.bind(record);
        }
    }
    return std::nullopt;
}

std::optional<FieldRef> TopField(Game& game, std::string_view name) {
    if (const auto field = Named(LeadingGameFields(), game, name)) {
        return field;
    }
    return Named(TrailingGameFields(), game, name);
}

} // namespace

std::span<const NamedField<Game>> LeadingGameFields() {
    return LEADING_GAME_FIELDS;
}
std::span<const NamedField<Game>> TrailingGameFields() {
    return TRAILING_GAME_FIELDS;
}
std::span<const NamedField<Game>> UndumpedGameFields() {
    return UNDUMPED_GAME_FIELDS;
}
std::span<const NamedField<Player>> PlayerFields() {
    return PLAYER_FIELDS;
}
std::span<const NamedField<Ghost>> GhostFields() {
    return GHOST_FIELDS;
}
std::span<const NamedField<MusicState>> MusicFields() {
    return MUSIC_FIELDS;
}
std::span<const NamedField<Star>> StarFields() {
    return STAR_FIELDS;
}

// The result is 64 bits wide so that it holds the full range of both int32_t and uint32_t;
// 4294967295 comes back as itself and not as -1.
int64_t FieldValue(const FieldRef& field) {
    switch (field.type) {
    case FIELD_INT32:
        return *static_cast<const int32_t*>(field.address);
    case FIELD_UINT32:
        return *static_cast<const uint32_t*>(field.address);
    case FIELD_CELL:
        return *static_cast<const uint8_t*>(field.address);
    case FIELD_BOOL:
        return *static_cast<const bool*>(field.address) ? 1 : 0;
    case FIELD_ENUM32: {
        int32_t value = 0;
        // The bytes are copied because reading an enumeration through an int32_t pointer would
        // break the language's aliasing rules.
        std::memcpy(&value, field.address, sizeof value);
        return value;
    }
    }
    return 0;
}

// The number of parts picks the kind of name: one for the game's own fields, two for a member of a
// single record, three for an element of an array. An unknown name or an index out of range gives
// no reference.
std::optional<FieldRef> FindField(Game& game, std::string_view name) {
    const std::vector<std::string_view> parts = SplitDots(name);
    const std::string_view group = parts[0];
    if (parts.size() == 1) {
        return TopField(game, group);
    }
    if (parts.size() == 2) {
        if (group == "player")
            return Named(PlayerFields(), game.world.player, parts[1]);
        if (group == "music")
            return Named(MusicFields(), game.music, parts[1]);
        if (group == "clientSize") {
            // Index 0 is the width and index 1 the height.
            if (const auto i = IndexBelow(parts[1], 2)) {
                return Int(*i == 0 ? game.clientSize.width : game.clientSize.height);
            }
        }
        return std::nullopt;
    }
    if (parts.size() != 3) {
        return std::nullopt;
    }
    if (group == "grid") {
        // The column comes first: grid.3.5 is column 3 in row 5. The resume record's grid keys
        // have one number, which is the row.
        const auto x = IndexBelow(parts[1], MAZE_COLUMNS);
        const auto y = IndexBelow(parts[2], MAZE_ROWS);
        if (!x || !y) {
            return std::nullopt;
        }
        return FieldRef{FIELD_CELL, &game.world.grid[static_cast<size_t>(CellIndex(*x, *y))]};
    }
    if (group == "ghosts") {
        if (const auto i = IndexBelow(parts[1], GHOST_COUNT)) {
            return Named(GhostFields(), game.world.ghosts[static_cast<size_t>(*i)], parts[2]);
        }
    }
    if (group == "stars") {
        if (const auto i = IndexBelow(parts[1], STAR_COUNT)) {
            return Named(StarFields(), game.stars[static_cast<size_t>(*i)], parts[2]);
        }
    }
    // Only the score of a table row can be reached, because its name is not an integer.
    if (group == "highScores" && parts[2] == "score") {
        if (const auto i = IndexBelow(parts[1], HIGH_SCORE_ROWS)) {
            return Uint(game.highScores.table[static_cast<size_t>(*i)].score);
        }
    }
    return std::nullopt;
}

// The range is tested before anything is written, so a refused value leaves the field unchanged.
// 4294967295 fits a FIELD_UINT32 but is refused for a FIELD_INT32.
bool SetField(const FieldRef& field, int64_t value) {
    switch (field.type) {
    case FIELD_INT32:
        if (value < INT32_MIN || value > INT32_MAX) {
            return false;
        }
        *static_cast<int32_t*>(field.address) = static_cast<int32_t>(value);
        return true;
    case FIELD_UINT32:
        if (value < 0 || value > UINT32_MAX) {
            return false;
        }
        *static_cast<uint32_t*>(field.address) = static_cast<uint32_t>(value);
        return true;
    case FIELD_CELL:
        // A code above 15 would not fit the single hex digit a cell is written as.
        if (value < 0 || value > 15) {
            return false;
        }
        *static_cast<uint8_t*>(field.address) = static_cast<uint8_t>(value);
        return true;
    case FIELD_BOOL:
        if (value != 0 && value != 1) {
            return false;
        }
        *static_cast<bool*>(field.address) = value == 1;
        return true;
    case FIELD_ENUM32: {
        if (value < INT32_MIN || value > INT32_MAX) {
            return false;
        }
        // Any 32-bit number is stored, even one with no enumerator, so the caller must test the
        // meaning, as the resume code does for the game state, beat and tick part.
        const auto number = static_cast<int32_t>(value);
        std::memcpy(field.address, &number, sizeof number);
        return true;
    }
    }
    return false;
}

} // namespace glomper
