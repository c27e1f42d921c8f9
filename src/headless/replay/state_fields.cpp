/*
 * Turns a dotted name such as `ghosts.2.dir` into a typed reference to one integer of a Game, and
 * stores values through such references. FindField splits the name and picks the group by its
 * first part and the number of parts, and a small lookup for each kind of object finds the member.
 * The reference carries the field's type, because the bare address does not tell SetField how wide
 * the field is or which values fit. It points into the Game itself, so it must not outlive it.
 */
#include "headless/replay/state_fields.h"

#include <charconv>
#include <vector>

namespace glomper {
namespace {

// There is always at least one part, even for an empty name, so FindField may read the first
// without a test. Empty parts are kept: `a..b` gives `a`, an empty part and `b`, which no lookup
// then matches.
std::vector<std::string_view> SplitDots(std::string_view name) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = name.find('.', start);
        // Without a further dot the length is huge, and substr cuts it to the rest of the name.
        parts.push_back(name.substr(start, dot - start));
        if (dot == std::string_view::npos) {
            return parts;
        }
        start = dot + 1;
    }
}

// Takes a whole decimal number from 0 up to but not including `limit`. With a limit of 2, `0` and
// `1` pass, while `2`, `-1` and `1x` give nothing.
std::optional<int32_t> IndexBelow(std::string_view text, int32_t limit) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value >= limit) {
        return std::nullopt;
    }
    return value;
}

// Int and Uint take the type tag from the field's own type, so the tag and the address cannot
// disagree; a field of another type does not compile.
FieldRef Int(int32_t& field) {
    return {FIELD_INT32, &field};
}
FieldRef Uint(uint32_t& field) {
    return {FIELD_UINT32, &field};
}

std::optional<FieldRef> PlayerField(Player& player, std::string_view name) {
    if (name == "x")
        return Int(player.x);
    if (name == "y")
        return Int(player.y);
    if (name == "spriteBase")
        return Int(player.spriteBase);
    if (name == "frame")
        return Int(player.frame);
    if (name == "lives")
        return Int(player.lives);
    if (name == "score")
        return Uint(player.score);
    return std::nullopt;
}

std::optional<FieldRef> GhostField(Ghost& ghost, std::string_view name) {
    if (name == "x")
        return Int(ghost.x);
    if (name == "y")
        return Int(ghost.y);
    if (name == "blue")
        return Int(ghost.blue);
    if (name == "dir")
        return Int(ghost.dir);
    if (name == "sightRange")
        return Int(ghost.sightRange);
    if (name == "blinking")
        return Int(ghost.blinking);
    if (name == "blinkCount")
        return Int(ghost.blinkCount);
    if (name == "frightActive")
        return Int(ghost.frightActive);
    if (name == "frightSince")
        return Uint(ghost.frightSince);
    return std::nullopt;
}

std::optional<FieldRef> StarField(Star& star, std::string_view name) {
    if (name == "x")
        return Int(star.x);
    if (name == "y")
        return Int(star.y);
    if (name == "speed")
        return Int(star.speed);
    return std::nullopt;
}

// Names without a dot, which belong to the game as a whole and come from several of its parts.
std::optional<FieldRef> TopField(Game& game, std::string_view name) {
    if (name == "gameState")
        return Int(game.flow.gameState);
    if (name == "lastKey")
        return Int(game.flow.lastKey);
    if (name == "phaseStart")
        return Uint(game.flow.phaseStart);
    if (name == "levelIndex")
        return Int(game.world.levelIndex);
    if (name == "displayedHighScore")
        return Uint(game.status.displayedHighScore);
    if (name == "livesFrame")
        return Int(game.status.livesFrame);
    return std::nullopt;
}

} // namespace

// An unknown name, a wrong number of parts or an index out of range gives nothing, and the game is
// only referred to, not changed.
std::optional<FieldRef> FindField(Game& game, std::string_view name) {
    const std::vector<std::string_view> parts = SplitDots(name);
    const std::string_view group = parts[0];
    if (parts.size() == 1) {
        return TopField(game, group);
    }
    if (parts.size() == 2) {
        if (group == "player")
            return PlayerField(game.world.player, parts[1]);
        if (group == "music" && parts[1] == "deviceId")
            return Int(game.music.deviceId);
        if (group == "music" && parts[1] == "playing")
            return Int(game.music.playing);
        if (group == "clientSize") {
            // `clientSize.0` is the width and `clientSize.1` the height.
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
        // The column comes first and the row second, as in `grid.3.5` for column 3, row 5;
        // CellIndex then makes one index of the two.
        const auto x = IndexBelow(parts[1], MAZE_COLUMNS);
        const auto y = IndexBelow(parts[2], MAZE_ROWS);
        if (!x || !y) {
            return std::nullopt;
        }
        return FieldRef{FIELD_CELL, &game.world.grid[static_cast<size_t>(CellIndex(*x, *y))]};
    }
    if (group == "ghosts") {
        if (const auto i = IndexBelow(parts[1], GHOST_COUNT)) {
            return GhostField(game.world.ghosts[static_cast<size_t>(*i)], parts[2]);
        }
    }
    if (group == "stars") {
        if (const auto i = IndexBelow(parts[1], STAR_COUNT)) {
            return StarField(game.stars[static_cast<size_t>(*i)], parts[2]);
        }
    }
    // The score is the only part of a table row that can be reached, since a FieldRef stands for
    // integers and not for text.
    if (group == "highScores" && parts[2] == "score") {
        if (const auto i = IndexBelow(parts[1], HIGH_SCORE_ROWS)) {
            return Uint(game.highScores.table[static_cast<size_t>(*i)].score);
        }
    }
    return std::nullopt;
}

// The range is checked before the cast, so a value that does not fit is refused and not wrapped:
// -1 for an unsigned field returns false and leaves the field alone. Whether the value makes sense
// in the game is not judged here.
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
        // Cells are stored in a byte but limited to 15, the largest value of one hex digit.
        if (value < 0 || value > 15) {
            return false;
        }
        *static_cast<uint8_t*>(field.address) = static_cast<uint8_t>(value);
        return true;
    }
    return false;
}

} // namespace glomper
