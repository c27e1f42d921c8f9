/*
 * Writes a game in progress as a text record and builds a game from such a record. Encoding puts
 * out a version line, a name and value for each field, the maze rows, the name entry and replay in
 * hex, and last a checksum over all before it. Resuming tests the frame and checksum first, then
 * takes the values by name into a copy of the game. The copy replaces the caller's game only after
 * the last test has passed. Both directions walk IntegerFields, so a field added there is written
 * and also required on reading.
 */
#include "core/snapshot/resume_record.h"

#include <charconv>
#include <map>
#include <vector>

#include "core/audio/music.h"
#include "core/flow/game_tick.h"
#include "core/gfx/tile_numbers.h"
#include "core/replay/recorder.h"
#include "core/replay/replay_format.h"
#include "core/snapshot/safe_state.h"
#include "core/snapshot/state_fields.h"
#include "core/world/mazes.h"

namespace glomper {
namespace {

constexpr std::string_view FIRST_WORD = "glomper-resume";
constexpr std::string_view CHECK_NAME = "check";
constexpr char HEX_DIGITS[] = "0123456789abcdef";

// Every integer field the record keeps, by the name the dump gives it.
std::vector<std::pair<std::string, FieldRef>> IntegerFields(Game& game) {
    // The references point into the game passed in, so the list is usable only while that object
    // lives. The prefixes keep names apart, as in player.x and ghosts.0.x; ReadLines refuses a
    // name that comes twice.
    std::vector<std::pair<std::string, FieldRef>> fields;
    const auto add = [&](const std::string& prefix, auto table, auto& record) {
        for (const auto& field : table) {
            fields.emplace_back(prefix + std::string(field.name), field.bind(record));
        }
    };
    add("", LeadingGameFields(), game);
    add("", TrailingGameFields(), game);
    add("", UndumpedGameFields(), game);
    add("player.", PlayerFields(), game.world.player);
    for (size_t i = 0; i < game.world.ghosts.size(); ++i) {
        add("ghosts." + std::to_string(i) + ".", GhostFields(), game.world.ghosts[i]);
    }
    for (size_t i = 0; i < game.stars.size(); ++i) {
        add("stars." + std::to_string(i) + ".", StarFields(), game.stars[i]);
    }
    return fields;
}

std::string Hex(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        // A plain char may be negative, and shifting it would then index outside the digit table.
        const auto byte = static_cast<uint8_t>(c);
        out += HEX_DIGITS[byte >> 4];
        out += HEX_DIGITS[byte & 15u];
    }
    return out;
}

// Reads two digits for each byte and refuses an odd length. The test of the end pointer catches a
// pair such as "4g", where from_chars stops after the 4 without an error.
std::optional<std::string> FromHex(std::string_view text) {
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string out;
    for (size_t i = 0; i < text.size(); i += 2) {
        uint8_t byte = 0;
        const auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, byte, 16);
        if (error != std::errc() || end != text.data() + i + 2) {
            return std::nullopt;
        }
        out += static_cast<char>(byte);
    }
    return out;
}

std::string GridRow(const MazeGrid& grid, int32_t y) {
    std::string row;
    for (int32_t x = 0; x < MAZE_COLUMNS; ++x) {
        row += HEX_DIGITS[grid[static_cast<size_t>(CellIndex(x, y))] & 15u];
    }
    return row;
}

// The replay so far, as a finished one would be written: its ticks counted.
std::string RecordingBytes(const ReplayRecording& recording) {
    Replay replay = recording.replay;
    replay.outcome.ticks = 0;
    for (const ReplayCall& call : replay.calls) {
        // Only tick calls count: ticks of 5 and 7 with a pause between them give 12.
        replay.outcome.ticks += call.kind == CALL_TICK ? static_cast<uint32_t>(call.value) : 0;
    }
    const std::vector<uint8_t> bytes = EncodeReplay(replay);
    return {bytes.begin(), bytes.end()};
}

// Gives eight digits, highest first, with leading zeros kept: 0x1f becomes 0000001f. ReadLines
// compares the text as it is, so the width must not vary.
std::string CheckOf(std::string_view text) {
    const uint32_t check =
        ReplayChecksum({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    std::string out;
    for (int shift = 28; shift >= 0; shift -= 4) {
        out += HEX_DIGITS[(check >> shift) & 15u];
    }
    return out;
}

// The record's lines as names and values; false with `error` when its frame is not right.
bool ReadLines(std::string_view record, std::map<std::string, std::string>& values,
               std::string& error) {
    // The limit works out at 16842752 bytes, and a record of exactly that size still passes.
    if (record.size() > RESUME_MAX_BYTES) {
        error = "the kept game is too large";
        return false;
    }
    // The search runs from the end, since the check is the last line written. The newline in front
    // of it belongs to the checked text, just as it does when EncodeResumeRecord computes the
    // check.
    const size_t checkAt = record.rfind(std::string("\n") + std::string(CHECK_NAME) + " ");
    if (checkAt == std::string_view::npos) {
        error = "the kept game is cut short";
        return false;
    }
    const std::string_view body = record.substr(0, checkAt + 1);
    std::string_view checkLine = record.substr(checkAt + 1 + CHECK_NAME.size() + 1);
    // The final newline may be missing; the record is still accepted.
    if (!checkLine.empty() && checkLine.back() == '\n') {
        checkLine.remove_suffix(1);
    }
    if (checkLine != CheckOf(body)) {
        error = "the kept game is damaged (its check does not match)";
        return false;
    }
    size_t at = 0;
    bool first = true;
    while (at < body.size()) {
        // The body ends with a newline, so this search finds one for each line.
        const size_t end = body.find('\n', at);
        const std::string_view line = body.substr(at, end - at);
        at = end + 1;
        const size_t space = line.find(' ');
        const std::string name(line.substr(0, space));
        const std::string value(space == std::string_view::npos ? "" : line.substr(space + 1));
        if (first) {
            first = false;
            if (name != FIRST_WORD) {
                error = "this is not a kept game";
                return false;
            }
            // The version is tested before the other lines are stored, so a record of another
            // version is reported as such and not as one with missing or unknown fields.
            if (value != std::to_string(RESUME_VERSION)) {
                error = "the kept game is of version " + value + "; this program reads version " +
                        std::to_string(RESUME_VERSION);
                return false;
            }
            continue;
        }
        // The emplace call keeps the first value and reports the second, so a repeated name is
        // refused and not silently overwritten.
        if (!values.emplace(name, value).second) {
            error = "the kept game names " + name + " twice";
            return false;
        }
    }
    return true;
}

// The whole text must be one decimal number: "-5" is read, while an empty text, "12x" and a number
// too large for 64 bits are refused.
std::optional<int64_t> Integer(const std::string& text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Where a kept game may stand: in play or paused or in its game over, in a beat of its own.
bool Resumable(const Game& game) {
    const Flow& flow = game.flow;
    const bool state = flow.gameState == STATE_PLAYING || flow.gameState == STATE_PAUSED ||
                       flow.gameState == STATE_GAME_OVER;
    // SetField lets any 32-bit number into an enumeration or an index, so the ranges that have a
    // meaning are tested here.
    return state && flow.beat >= BEAT_NONE && flow.beat <= BEAT_NAME &&
           flow.tickPart >= TICK_PART_NONE && flow.tickPart <= TICK_PART_SECOND &&
           flow.deathFrame >= 0 && flow.deathFrame < DEATH_FRAMES && game.world.levelIndex >= 0 &&
           game.world.levelIndex < MAZE_COUNT && IsSafeState(game);
}

} // namespace

bool HasGameToResume(const Game& game) {
    return game.recording.active;
}

std::string EncodeResumeRecord(const Game& game, uint32_t clock) {
    // Binding the fields needs a game that can be written to, so a copy stands in for the const
    // one.
    Game copy = game;
    std::string out = std::string(FIRST_WORD) + " " + std::to_string(RESUME_VERSION) + "\n";
    out += "clock " + std::to_string(clock) + "\n";
    for (const auto& [name, field] : IntegerFields(copy)) {
        out += name + " " + std::to_string(FieldValue(field)) + "\n";
    }
    for (int32_t y = 0; y < MAZE_ROWS; ++y) {
        out += "grid." + std::to_string(y) + " " + GridRow(game.world.grid, y) + "\n";
    }
    out += "entryName " + Hex(game.highScores.entryName.data()) + "\n";
    out += "recording " + Hex(RecordingBytes(game.recording)) + "\n";
    // The check is computed from the text before this line is appended, so it covers everything
    // above it and not itself.
    out += std::string(CHECK_NAME) + " " + CheckOf(out) + "\n";
    return out;
}

bool ResumeFromRecord(std::string_view record, Game& game, Platform& platform, uint32_t& clock,
                      std::string& error) {
    std::map<std::string, std::string> values;
    if (!ReadLines(record, values, error)) {
        return false;
    }
    // Each value is removed as it is taken, so what is left in the map at the end is a name nobody
    // asked for. A missing name sets `error`, and the callers below keep that message over their
    // own; this relies on `error` being empty on entry.
    const auto take = [&](const std::string& name) -> std::optional<std::string> {
        const auto found = values.find(name);
        if (found == values.end()) {
            error = "the kept game lacks " + name;
            return std::nullopt;
        }
        std::string value = found->second;
        values.erase(found);
        return value;
    };
    // All values go into this copy, so any return of false leaves the caller's game as it was.
    Game kept = game;
    const auto clockText = take("clock");
    const auto clockValue = clockText ? Integer(*clockText) : std::nullopt;
    if (!clockValue || *clockValue < 0 || *clockValue > UINT32_MAX) {
        error = error.empty() ? "the kept game's clock is not a tick count" : error;
        return false;
    }
    // The references point into `kept`, so SetField writes straight to the copy.
    for (const auto& [name, field] : IntegerFields(kept)) {
        const auto text = take(name);
        const auto value = text ? Integer(*text) : std::nullopt;
        if (!value || !SetField(field, *value)) {
            error = error.empty() ? "the kept game's " + name + " is out of range" : error;
            return false;
        }
    }
    for (int32_t y = 0; y < MAZE_ROWS; ++y) {
        const auto row = take("grid." + std::to_string(y));
        if (!row) {
            return false;
        }
        for (int32_t x = 0; x < MAZE_COLUMNS; ++x) {
            uint8_t code = 0;
            const char* digit = row->data() + x;
            // The length is tested before a digit is read, so no read goes past the row. Giving
            // from_chars one character at a time keeps each code between 0 and 15.
            if (row->size() != MAZE_COLUMNS ||
                std::from_chars(digit, digit + 1, code, 16).ptr != digit + 1) {
                error = "the kept game's maze row " + std::to_string(y) + " is damaged";
                return false;
            }
            kept.world.grid[static_cast<size_t>(CellIndex(x, y))] = code;
        }
    }
    const auto entryText = take("entryName");
    const auto entryName = entryText ? FromHex(*entryText) : std::nullopt;
    // A zero byte inside the name would end it early when it is read back, so it is refused along
    // with a name that is too long.
    if (!entryName || entryName->size() > ENTRY_NAME_MAX_LENGTH ||
        entryName->find('\0') != std::string::npos) {
        error = error.empty() ? "the kept game's name entry is damaged" : error;
        return false;
    }
    kept.highScores.entryName.fill('\0');
    std::copy(entryName->begin(), entryName->end(), kept.highScores.entryName.begin());
    const auto recordingText = take("recording");
    const auto recordingBytes = recordingText ? FromHex(*recordingText) : std::nullopt;
    if (!recordingBytes) {
        error = error.empty() ? "the kept game's replay is damaged" : error;
        return false;
    }
    std::string replayError;
    auto replay = DecodeReplay(
        {reinterpret_cast<const uint8_t*>(recordingBytes->data()), recordingBytes->size()},
        replayError);
    if (!replay) {
        error = "the kept game's replay: " + replayError;
        return false;
    }
    if (!values.empty()) {
        error = "the kept game holds a field this program does not know (" + values.begin()->first +
                ")";
        return false;
    }
    // The state is judged only when all fields are in, because the test looks at the flow, the
    // maze, the ghosts and the stars together.
    if (!Resumable(kept)) {
        error = "the kept game stands where no game can";
        return false;
    }
    kept.recording = {true, false, std::move(*replay)};
    // The music of this run is stopped before its state is copied, so the resumed game starts from
    // the state as it is after the stop.
    StopMusic(game.music, platform);
    kept.music = game.music;
    kept.highScores.table = game.highScores.table;
    game = std::move(kept);
    clock = static_cast<uint32_t>(*clockValue);
    // This must follow the move, so that the table goes into the resumed recording and not the one
    // it replaced.
    RecordTable(game.recording, game.highScores.table);
    // The pause is recorded as well as made, so that the replay holds the same calls the game went
    // through. A game kept during a beat is left in that beat.
    if (game.flow.gameState == STATE_PLAYING && game.flow.beat == BEAT_NONE) {
        RecordCall(game.recording, CALL_PAUSE);
        TogglePause(game);
    }
    return true;
}

} // namespace glomper
