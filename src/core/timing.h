#pragma once

#include <cstdint>

namespace glomper {

// A phase of `limit` ms has passed when more than `limit` ms lie between start and now; the
// unsigned difference survives the tick count's wrap.
inline bool PhaseOver(uint32_t now, uint32_t start, uint32_t limit) {
    return now - start > limit;
}

} // namespace glomper
