#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace glomper {

// The device ids a platform hands out for the pieces it opens, as the game expects them: from 1
// upwards, never 0 (which says a piece could not be opened), each kept with what was opened
// until it is closed. Every platform without a music device of its own keeps them here.
class MusicDevices {
  public:
    uint32_t Open(std::string piece);
    // What the device plays, or nullptr for an id that is not open.
    const std::string* Find(uint32_t deviceId) const;
    // Whether the id was open.
    bool Close(uint32_t deviceId);

  private:
    std::map<uint32_t, std::string> open;
    uint32_t next = 1;
};

} // namespace glomper
