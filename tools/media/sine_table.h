#pragma once

#include <cstdint>

// One sine cycle spans the whole 32-bit phase; the result is in Q15 (-32767 to 32767).
int32_t SineAt(uint32_t phase);
