#pragma once

#include "score.h"

#include <cstdint>
#include <vector>

// A format 1 Standard MIDI File: a tempo track, then one track per part. Every track ends
// exactly at the score's length, so a player that restarts at the end loops seamlessly.
std::vector<uint8_t> EncodeMidi(const Score& score);
