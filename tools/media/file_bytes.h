#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

// An empty result stands for a file that could not be read.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path);

bool WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);
