/*
 * Packs the replays of the high score rows into one block and later finds the row each belongs to.
 * The block is a marker, a version and a count, then each replay with its length in front. Row
 * numbers are not stored: on reading, replays are matched to rows by name and score, so they
 * follow their rows when the table is reordered. Saving reads the kept set, adds the new game's
 * replay, matches again and writes back only what still has a row.
 */
#include "core/replay/row_replays.h"

#include "core/replay/replay_format.h"
#include "core/scores/high_score_table.h"

namespace glomper {
namespace {

constexpr uint8_t ROWS_MAGIC[] = {'G', 'L', 'R', 'R'};

void PutNumber(std::vector<uint8_t>& out, uint32_t value) {
    for (int b = 0; b < 4; ++b) {
        out.push_back(static_cast<uint8_t>(value >> (8 * b)));
    }
}

// Takes four bytes, low byte first, and moves the caller's view past them; when fewer are left the
// view stays as it was.
std::optional<uint32_t> TakeNumber(std::span<const uint8_t>& bytes) {
    if (bytes.size() < 4) {
        return std::nullopt;
    }
    uint32_t value = 0;
    for (int b = 0; b < 4; ++b) {
        value |= static_cast<uint32_t>(bytes[static_cast<size_t>(b)]) << (8 * b);
    }
    bytes = bytes.subspan(4);
    return value;
}

// Every replay the kept set holds, in order; each is checked on its own.
std::vector<Replay> DecodeRowReplays(std::span<const uint8_t> bytes) {
    std::vector<Replay> replays;
    if (bytes.size() < sizeof ROWS_MAGIC ||
        !std::equal(std::begin(ROWS_MAGIC), std::end(ROWS_MAGIC), bytes.begin())) {
        return replays;
    }
    bytes = bytes.subspan(sizeof ROWS_MAGIC);
    const auto version = TakeNumber(bytes);
    const auto count = TakeNumber(bytes);
    // An absent version compares unequal too, so a block that ends early is refused here as well.
    if (version != REPLAY_VERSION || !count || *count > HIGH_SCORE_ROWS) {
        return replays;
    }
    for (uint32_t i = 0; i < *count; ++i) {
        const auto length = TakeNumber(bytes);
        // Without a usable length the next replay cannot be found, so reading stops, but those
        // already decoded are kept.
        if (!length || *length > bytes.size()) {
            break;
        }
        std::string error;
        // A replay that fails to decode is left out and its error dropped. Its length still leads
        // to the next one, so one damaged replay does not cost the others.
        if (auto replay = DecodeReplay(bytes.first(*length), error)) {
            replays.push_back(std::move(*replay));
        }
        bytes = bytes.subspan(*length);
    }
    return replays;
}

// A replay in which no name was entered claims no row, whatever its score.
bool Claims(const Replay& replay, const HighScoreEntry& row) {
    return !replay.names.empty() && replay.outcome.score == row.score &&
           replay.outcome.name == NameOf(row.name);
}

// Each row takes the first replay not yet taken that claims it.
RowReplays Match(const HighScoreTable& table, std::vector<Replay>& candidates) {
    RowReplays rows;
    std::vector<bool> taken(candidates.size(), false);
    for (size_t row = 0; row < table.size(); ++row) {
        for (size_t i = 0; i < candidates.size(); ++i) {
            // `taken` is tested first because a candidate already given away has been moved from.
            // It also lets two rows with the same name and score get a replay each.
            if (!taken[i] && Claims(candidates[i], table[row])) {
                taken[i] = true;
                rows[row] = std::move(candidates[i]);
                break;
            }
        }
    }
    return rows;
}

} // namespace

std::vector<uint8_t> EncodeRowReplays(const RowReplays& rows) {
    std::vector<uint8_t> out(std::begin(ROWS_MAGIC), std::end(ROWS_MAGIC));
    PutNumber(out, REPLAY_VERSION);
    uint32_t count = 0;
    // The count goes in front of the replays, so the filled rows are counted in a pass of their
    // own.
    for (const auto& row : rows) {
        count += row ? 1 : 0;
    }
    PutNumber(out, count);
    for (const auto& row : rows) {
        if (row) {
            const std::vector<uint8_t> bytes = EncodeReplay(*row);
            PutNumber(out, static_cast<uint32_t>(bytes.size()));
            out.insert(out.end(), bytes.begin(), bytes.end());
        }
    }
    return out;
}

RowReplays MatchRowReplays(const HighScoreTable& table, std::span<const uint8_t> kept) {
    std::vector<Replay> candidates = DecodeRowReplays(kept);
    return Match(table, candidates);
}

void KeepRowReplay(Game& game, Platform& platform) {
    if (game.highScores.storedUnreadable) {
        return;
    }
    // Held as the table is, so that two copies of the game saving at once lose no replay.
    platform.HoldHighScoreTable();
    // The bytes read are a temporary that lives until this statement ends, which is long enough
    // because decoding copies what it keeps.
    std::vector<Replay> candidates = DecodeRowReplays(platform.ReadRowReplays());
    // Added last, so where an older replay claims the same name and score, the higher row keeps
    // the older one and the next equal row gets this one.
    candidates.push_back(game.recording.replay);
    platform.KeepRowReplays(EncodeRowReplays(Match(game.highScores.table, candidates)));
    platform.ReleaseHighScoreTable();
}

} // namespace glomper
