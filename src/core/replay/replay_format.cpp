/*
 * Turns a recorded game into a compact byte string and reads it back. A writer and a reader run
 * through the same sections in the same order: four marker bytes, a version, the start, the
 * outcome, then the calls with the clock readings and names each took, and last a checksum of the
 * bytes before it. The start and outcome fields carry no labels, so the Write and Read functions
 * must change together. Decoding checks size, marker, version and checksum before it parses the
 * body. The reader keeps its first error, which decides the result at the end.
 */
#include "core/replay/replay_format.h"

#include <algorithm>

#include "core/scores/high_score_table.h"
#include "core/world/mazes.h"

namespace glomper {
namespace {

constexpr uint8_t MAGIC[] = {'G', 'L', 'R', 'P'};
constexpr size_t CHECK_SIZE = 4;
// The largest position, size or frame the rules take (as the script runner's `set` does).
constexpr uint32_t LARGEST_SMALL = 65535;
constexpr uint32_t LARGEST_KEY = 255;

// One byte of the calls' section: below 0x80 a clock reading that far on from the last one.
constexpr uint8_t SHORT_CLOCK_LIMIT = 0x80;
// Tags start at 0x80 so that the byte alone tells them from a short clock step. The values are
// part of the stored format: renumbering one makes replays already written read as something else.
enum ItemTag : uint8_t {
    ITEM_CLOCK = 0x80,
    ITEM_TICK = 0x81,
    ITEM_RESUME = 0x82,
    ITEM_KEY = 0x83,
    ITEM_PAUSE = 0x84,
    ITEM_ACTIVATE = 0x85,
    ITEM_RESIZE = 0x86,
    ITEM_MUSIC_ENDED = 0x87,
    ITEM_NAME_CALL = 0x88,
    ITEM_TEXT = 0x89,
    // A run of ticks that read nothing, as a paused game's: how many follows.
    ITEM_IDLE_TICKS = 0x8a,
    ITEM_TABLE = 0x8b,
};

// Each call's byte, by ReplayCallKind.
constexpr ItemTag TAG_OF_CALL[] = {ITEM_TICK,        ITEM_RESUME,    ITEM_KEY,
                                   ITEM_PAUSE,       ITEM_ACTIVATE,  ITEM_RESIZE,
                                   ITEM_MUSIC_ENDED, ITEM_NAME_CALL, ITEM_TABLE};
// Catches a call kind added at the end without a tag. It compares only the count, so the order of
// the tags still has to follow ReplayCallKind by hand.
static_assert(std::size(TAG_OF_CALL) == CALL_TABLE + 1);

class Writer {
  public:
    void Byte(uint8_t value) { out.push_back(value); }
    void Number(uint32_t value) {
        while (value >= 0x80) {
            // Seven bits go out at a time, lowest first, with the top bit set while more follow.
            // 300 becomes 0xac 0x02: its low seven bits are 0x2c, marked with 0x80, and 300 >> 7
            // leaves 2.
            out.push_back(static_cast<uint8_t>(value | 0x80));
            value >>= 7;
        }
        out.push_back(static_cast<uint8_t>(value));
    }
    void Text(std::string_view text) {
        Number(static_cast<uint32_t>(text.size()));
        out.insert(out.end(), text.begin(), text.end());
    }
    // Appends the checksum, low byte first, and hands the buffer over, so a writer is finished
    // once. The checksum is taken before the loop because it must not cover its own bytes.
    std::vector<uint8_t> Finish() {
        const uint32_t check = ReplayChecksum(out);
        for (int b = 0; b < 4; ++b) {
            out.push_back(static_cast<uint8_t>(check >> (8 * b)));
        }
        return std::move(out);
    }

  private:
    std::vector<uint8_t> out;
};

// Walks the bytes once from front to back. A read that goes wrong records an error and returns a
// zero, an empty text or a value out of range, so a caller has to look at Failed before it relies
// on what it got.
class Reader {
  public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes(bytes) {}

    bool AtEnd() const { return at == bytes.size(); }
    bool Failed() const { return !error.empty(); }
    const std::string& Error() const { return error; }
    void Fail(std::string message) {
        // The first error stays, since later ones are usually only its consequences.
        if (error.empty()) {
            error = std::move(message);
        }
    }

    uint8_t Byte() {
        if (at >= bytes.size()) {
            Fail("the replay is cut short");
            return 0;
        }
        return bytes[at++];
    }
    // An unsigned number of at most 32 bits in seven-bit groups, low group first.
    uint32_t Number() {
        // Five groups carry 35 bits, more than a uint32_t holds, so the sum is built in 64 bits
        // and checked before it is narrowed. A fifth byte that still has its top bit set also ends
        // in the error below the loop.
        uint64_t value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const uint8_t byte = Byte();
            if (Failed()) {
                return 0;
            }
            value |= static_cast<uint64_t>(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0) {
                if (value > UINT32_MAX) {
                    break;
                }
                return static_cast<uint32_t>(value);
            }
        }
        Fail("the replay is damaged (a number too large)");
        return 0;
    }
    uint32_t NumberUpTo(uint32_t largest, const char* what) {
        const uint32_t value = Number();
        // The value is returned even when it is too large; the recorded error is what refuses it.
        if (!Failed() && value > largest) {
            Fail(std::string("the replay holds ") + what + " of " + std::to_string(value) +
                 ", more than a game can have (" + std::to_string(largest) + ")");
        }
        return value;
    }
    std::string Text(uint32_t longest, const char* what) {
        const uint32_t length = Number();
        if (Failed()) {
            return {};
        }
        if (length > longest) {
            Fail(std::string("the replay holds ") + what + " of " + std::to_string(length) +
                 " characters, longer than the game takes (" + std::to_string(longest) + ")");
            return {};
        }
        // Compared by subtraction because `at` stays within the buffer, while adding a huge length
        // to it could wrap. This also comes before the string is built, so a false length
        // allocates nothing.
        if (length > bytes.size() - at) {
            Fail("the replay is cut short");
            return {};
        }
        std::string text(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                         bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
        // A name is later copied into a field padded with NUL characters, where one in the middle
        // could not be told from the padding.
        if (text.find('\0') != std::string::npos) {
            Fail(std::string("the replay holds ") + what + " with a NUL character in it");
        }
        return text;
    }

  private:
    std::span<const uint8_t> bytes;
    size_t at = 0;
    std::string error;
};

// For numbers that NumberUpTo has bounded. The largest bound in use is REPLAY_MAX_TICKS, well
// below the sign bit, so a negative result can come only from a read that has already failed.
int32_t Signed(uint32_t value) {
    return static_cast<int32_t>(value);
}

// No row count is written: both sides go through the whole fixed-size table, so changing its
// number of rows changes the format.
void WriteTable(Writer& out, const HighScoreTable& table) {
    for (const HighScoreEntry& entry : table) {
        out.Text(NameOf(entry.name));
        out.Number(entry.score);
    }
}

HighScoreTable ReadTable(Reader& in) {
    HighScoreTable table{};
    for (HighScoreEntry& entry : table) {
        StoreName(entry.name, in.Text(NAME_MAX_LENGTH, "a table name"));
        entry.score = in.Number();
    }
    return table;
}

void WriteStart(Writer& out, const ReplayStart& start) {
    out.Number(start.randomState);
    out.Number(static_cast<uint32_t>(start.clientWidth));
    out.Number(static_cast<uint32_t>(start.clientHeight));
    out.Number(static_cast<uint32_t>(start.playerFrame));
    out.Number(static_cast<uint32_t>(start.livesFrame));
    out.Number(start.displayedHighScore);
    for (const uint32_t since : start.frightSince) {
        out.Number(since);
    }
    out.Text(start.entryName);
    WriteTable(out, start.table);
}

// Reads the fields in exactly the order WriteStart puts them. Sizes and frames are bounded here
// because they go into signed fields, while the random state, the high score and the fright times
// may be any 32-bit value.
ReplayStart ReadStart(Reader& in) {
    ReplayStart start;
    start.randomState = in.Number();
    start.clientWidth = Signed(in.NumberUpTo(LARGEST_SMALL, "a window width"));
    start.clientHeight = Signed(in.NumberUpTo(LARGEST_SMALL, "a window height"));
    start.playerFrame = Signed(in.NumberUpTo(LARGEST_SMALL, "a mouth frame"));
    start.livesFrame = Signed(in.NumberUpTo(LARGEST_SMALL, "a mouth frame"));
    start.displayedHighScore = in.Number();
    for (uint32_t& since : start.frightSince) {
        since = in.Number();
    }
    start.entryName = in.Text(ENTRY_NAME_MAX_LENGTH, "a name");
    start.table = ReadTable(in);
    return start;
}

void WriteOutcome(Writer& out, const ReplayOutcome& outcome) {
    out.Number(outcome.score);
    out.Number(static_cast<uint32_t>(outcome.levelIndex));
    out.Number(outcome.ticks);
    out.Text(outcome.name);
}

ReplayOutcome ReadOutcome(Reader& in) {
    ReplayOutcome outcome;
    outcome.score = in.Number();
    // Bounded by the last maze, so a decoded outcome names one that exists.
    outcome.levelIndex = Signed(in.NumberUpTo(MAZE_COUNT - 1, "a maze number"));
    outcome.ticks = in.Number();
    outcome.name = in.Text(NAME_MAX_LENGTH, "a table name");
    return outcome;
}

// Writes each call as its tag, then its arguments, then the clock readings and names it took.
// ReadCalls gives a reading or name to the call most recently read, so they must follow their own
// call and precede the next.
void WriteCalls(Writer& out, const Replay& replay) {
    // The first reading is written as it is, each later one as the time since the one before.
    uint32_t last = 0;
    // Names have no index in the call, only a count, so this runs on through the whole replay and
    // relies on `names` being in call order.
    size_t name = 0;
    for (const ReplayCall& call : replay.calls) {
        // A run stores only its length, with no readings or names after it. A single tick takes
        // the ordinary path below, where its readings can follow.
        if (call.kind == CALL_TICK && call.value > 1) {
            out.Byte(ITEM_IDLE_TICKS);
            out.Number(static_cast<uint32_t>(call.value));
            continue;
        }
        out.Byte(TAG_OF_CALL[call.kind]);
        switch (call.kind) {
        case CALL_KEY:
        case CALL_ACTIVATE:
            out.Number(static_cast<uint32_t>(call.value));
            break;
        case CALL_RESIZE:
            out.Number(static_cast<uint32_t>(call.value));
            out.Number(static_cast<uint32_t>(call.value2));
            break;
        case CALL_TABLE:
            WriteTable(out, replay.tables[static_cast<size_t>(call.value)]);
            break;
        default:
            break;
        }
        for (uint32_t i = 0; i < call.clockCount; ++i) {
            const uint32_t now = replay.clock[call.firstClock + i];
            // Unsigned subtraction gives the right step even when the clock wraps: from 0xfffffff0
            // to 0x10 is 32. Readings of 1000, 1016 and 1216 are stored as a long step of 1000,
            // the single byte 16, and a long step of 200.
            const uint32_t step = now - last;
            last = now;
            if (step < SHORT_CLOCK_LIMIT) {
                out.Byte(static_cast<uint8_t>(step));
            } else {
                out.Byte(ITEM_CLOCK);
                out.Number(step);
            }
        }
        for (uint32_t i = 0; i < call.nameCount; ++i) {
            out.Byte(ITEM_TEXT);
            out.Text(replay.names[name++]);
        }
    }
}

} // namespace

namespace {

// The calls and what each read, up to the check at the end.
void ReadCalls(Reader& in, Replay& replay) {
    uint32_t last = 0;
    bool first = true;
    // The last call is a run of ticks that read nothing.
    bool idle = false;
    while (!in.AtEnd() && !in.Failed()) {
        const uint8_t tag = in.Byte();
        if (tag < SHORT_CLOCK_LIMIT || tag == ITEM_CLOCK || tag == ITEM_TEXT) {
            // A reading needs a call to belong to, and a run of idle ticks by definition has none,
            // so either case means damage.
            if (replay.calls.empty() || idle) {
                in.Fail("the replay is damaged (a reading where the game reads nothing)");
                return;
            }
            ReplayCall& call = replay.calls.back();
            if (tag == ITEM_TEXT) {
                replay.names.push_back(in.Text(ENTRY_NAME_MAX_LENGTH, "a name"));
                ++call.nameCount;
                continue;
            }
            const uint32_t step = tag == ITEM_CLOCK ? in.Number() : tag;
            // The first step is an absolute reading and may be any 32-bit value. After that, a
            // step above INT32_MAX is what a small step backwards looks like in unsigned
            // arithmetic: 5 back arrives as 0xfffffffb.
            if (!first && step > static_cast<uint32_t>(INT32_MAX)) {
                in.Fail("the replay's clock runs backwards (reading " +
                        std::to_string(replay.clock.size() + 1) + ")");
                return;
            }
            first = false;
            last += step;
            replay.clock.push_back(last);
            ++call.clockCount;
            continue;
        }
        ReplayCall call;
        // Readings are appended to one shared list, so a call's share begins where the list now
        // ends, and clockCount grows as they arrive.
        call.firstClock = static_cast<uint32_t>(replay.clock.size());
        if (tag == ITEM_IDLE_TICKS) {
            call.kind = CALL_TICK;
            call.value = Signed(in.NumberUpTo(REPLAY_MAX_TICKS, "a run of ticks"));
            // The writer uses this tag only from two ticks up, so 0 or 1 is refused. The loop
            // condition then stops the reading.
            if (call.value < 2) {
                in.Fail("the replay is damaged (a run of " + std::to_string(call.value) +
                        " ticks)");
            }
            replay.calls.push_back(call);
            idle = true;
            continue;
        }
        idle = false;
        // The position of the tag in TAG_OF_CALL is the call kind, which undoes the writer's
        // lookup.
        const auto* found = std::find(std::begin(TAG_OF_CALL), std::end(TAG_OF_CALL), tag);
        if (found == std::end(TAG_OF_CALL)) {
            in.Fail("the replay is damaged (an unknown entry " + std::to_string(tag) + ")");
            return;
        }
        call.kind = static_cast<ReplayCallKind>(found - std::begin(TAG_OF_CALL));
        // A lone tick counts as a run of one, so the tick total and the player can treat both
        // forms alike.
        call.value = call.kind == CALL_TICK ? 1 : 0;
        switch (call.kind) {
        case CALL_KEY:
            call.value = Signed(in.NumberUpTo(LARGEST_KEY, "a key code"));
            break;
        case CALL_ACTIVATE:
            call.value = Signed(in.NumberUpTo(1, "an activation"));
            break;
        case CALL_RESIZE:
            call.value = Signed(in.NumberUpTo(LARGEST_SMALL, "a window width"));
            call.value2 = Signed(in.NumberUpTo(LARGEST_SMALL, "a window height"));
            break;
        case CALL_TABLE:
            // The table itself is kept aside and the call holds its index, taken before the push
            // so that it points at the new element.
            call.value = static_cast<int32_t>(replay.tables.size());
            replay.tables.push_back(ReadTable(in));
            break;
        default:
            break;
        }
        replay.calls.push_back(call);
    }
}

} // namespace

uint32_t ReplayChecksum(std::span<const uint8_t> bytes) {
    uint32_t crc = 0xffffffffu;
    for (const uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            // Subtracting the low bit from zero gives all ones or all zeros, so the constant is
            // applied only when the bit shifted out was set, without a branch. Empty input gives
            // 0.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

std::vector<uint8_t> EncodeReplay(const Replay& replay) {
    Writer out;
    for (const uint8_t byte : MAGIC) {
        out.Byte(byte);
    }
    out.Number(REPLAY_VERSION);
    WriteStart(out, replay.start);
    WriteOutcome(out, replay.outcome);
    WriteCalls(out, replay);
    return out.Finish();
}

std::optional<Replay> DecodeReplay(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() > REPLAY_MAX_BYTES) {
        error = "the replay is too large (" + std::to_string(bytes.size()) +
                " bytes; a replay has at most " + std::to_string(REPLAY_MAX_BYTES) + ")";
        return std::nullopt;
    }
    if (bytes.size() < sizeof MAGIC ||
        !std::equal(std::begin(MAGIC), std::end(MAGIC), bytes.begin())) {
        // Fewer than four bytes that agree with the marker so far, none at all included, count as
        // a replay cut short rather than as some other file.
        error = bytes.size() < sizeof MAGIC && std::equal(bytes.begin(), bytes.end(), MAGIC)
                    ? "the replay is cut short"
                    : "this is not a replay";
        return std::nullopt;
    }
    // The version is read before the checksum is verified, so a replay of another version is named
    // as such whatever the rest of its layout.
    Reader head(bytes.subspan(sizeof MAGIC));
    const uint32_t version = head.Number();
    if (head.Failed()) {
        error = head.Error();
        return std::nullopt;
    }
    if (version != REPLAY_VERSION) {
        error = "the replay is of version " + std::to_string(version) +
                "; this program reads version " + std::to_string(REPLAY_VERSION);
        return std::nullopt;
    }
    // Marker, checksum and at least one version byte make nine. Without this, the body taken next
    // could be shorter than the marker that is skipped in it.
    if (bytes.size() < sizeof MAGIC + CHECK_SIZE + 1) {
        error = "the replay is cut short";
        return std::nullopt;
    }
    const std::span<const uint8_t> body = bytes.first(bytes.size() - CHECK_SIZE);
    uint32_t check = 0;
    for (size_t b = 0; b < CHECK_SIZE; ++b) {
        check |= static_cast<uint32_t>(bytes[body.size() + b]) << (8 * b);
    }
    if (ReplayChecksum(body) != check) {
        error = "the replay is damaged or cut short (its check does not match)";
        return std::nullopt;
    }
    // Parses the body alone, so the checksum bytes cannot be taken for calls.
    Reader in(body.subspan(sizeof MAGIC));
    // Steps over the version, which was already compared above.
    in.Number();
    Replay replay;
    replay.start = ReadStart(in);
    replay.outcome = ReadOutcome(in);
    ReadCalls(in, replay);
    // Each run is bounded on its own but their sum is not, so it is added up in 64 bits. The total
    // counts only if nothing failed, since a refused run may hold a value out of range.
    uint64_t ticks = 0;
    for (const ReplayCall& call : replay.calls) {
        ticks += call.kind == CALL_TICK ? static_cast<uint64_t>(call.value) : 0;
    }
    if (!in.Failed() && ticks > REPLAY_MAX_TICKS) {
        in.Fail("the replay holds " + std::to_string(ticks) +
                " ticks, more than a game can have (" + std::to_string(REPLAY_MAX_TICKS) + ")");
    }
    // The claimed tick count has to agree with the calls before anything is played.
    if (!in.Failed() && ticks != replay.outcome.ticks) {
        in.Fail("the replay is damaged (it claims " + std::to_string(replay.outcome.ticks) +
                " ticks and holds " + std::to_string(ticks) + ")");
    }
    if (in.Failed()) {
        error = in.Error();
        return std::nullopt;
    }
    return replay;
}

} // namespace glomper
