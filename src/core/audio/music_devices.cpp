/*
 * Files each opened piece in a map under a running number; closing a piece does not free its
 * number for reuse.
 */
#include "core/audio/music_devices.h"

#include <utility>

namespace glomper {

uint32_t MusicDevices::Open(std::string piece) {
    open[next] = std::move(piece);
    return next++;
}

// The pointer stays good while other pieces open and close, but not beyond the closing of its own
// id.
const std::string* MusicDevices::Find(uint32_t deviceId) const {
    const auto found = open.find(deviceId);
    return found == open.end() ? nullptr : &found->second;
}

bool MusicDevices::Close(uint32_t deviceId) {
    return open.erase(deviceId) != 0;
}

} // namespace glomper
