#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/state/replay.h"

namespace glomper {

// The version this build writes and the only one it reads.
constexpr uint32_t REPLAY_VERSION = 1;
// No game comes near it (about four bytes a tick); a larger file is refused unread.
constexpr size_t REPLAY_MAX_BYTES = 8u << 20;
// About a week of ticks: enough for any game, however long it was paused, and a bound on how
// long playing a replay can take.
constexpr uint32_t REPLAY_MAX_TICKS = 5'000'000;
// The file name a replay is offered under.
constexpr const char* REPLAY_FILE_SUFFIX = ".glomper-replay";

// The check a replay ends with: CRC-32 as zip and PNG compute it, of every byte before it.
uint32_t ReplayChecksum(std::span<const uint8_t> bytes);

std::vector<uint8_t> EncodeReplay(const Replay& replay);

// Reads a replay strictly: anything cut short, damaged, of another version or outside what a
// game can record is refused, with `error` saying what in a sentence fit for the player.
std::optional<Replay> DecodeReplay(std::span<const uint8_t> bytes, std::string& error);

} // namespace glomper
