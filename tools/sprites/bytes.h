#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Little-endian fields, as the bitmap and icon headers store them.
void PutU8(Bytes& bytes, unsigned value);
void PutU16(Bytes& bytes, unsigned value);
void PutU32(Bytes& bytes, std::uint32_t value);

std::uint32_t GetU16(std::span<const std::uint8_t> bytes, std::size_t offset);
std::uint32_t GetU32(std::span<const std::uint8_t> bytes, std::size_t offset);
