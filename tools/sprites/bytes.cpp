/*
 * Writes by appending and reads by offset, low byte first whatever the host's byte order:
 * 0x12345678 is stored as 78 56 34 12.
 */
#include "bytes.h"

void PutU8(Bytes& bytes, unsigned value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
}

void PutU16(Bytes& bytes, unsigned value) {
    PutU8(bytes, value & 0xffu);
    PutU8(bytes, (value >> 8) & 0xffu);
}

void PutU32(Bytes& bytes, std::uint32_t value) {
    PutU16(bytes, value & 0xffffu);
    PutU16(bytes, (value >> 16) & 0xffffu);
}

// Does no bounds check; the caller must ensure offset + 1 is inside the span.
std::uint32_t GetU16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1])
                                                           << 8;
}

std::uint32_t GetU32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return GetU16(bytes, offset) | GetU16(bytes, offset + 2) << 16;
}
