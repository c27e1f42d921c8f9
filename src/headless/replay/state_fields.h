#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/game.h"

namespace glomper {

// A grid cell holds one code from 0 to 15, so that the dump can write it as one hex digit.
enum FieldType { FIELD_INT32, FIELD_UINT32, FIELD_CELL };

// One integer field of the game's state, found by the name the dump gives it.
struct FieldRef {
    FieldType type;
    void* address;
};

std::optional<FieldRef> FindField(Game& game, std::string_view name);

// Stores `value` when it fits the field's type; returns false when it does not.
bool SetField(const FieldRef& field, int64_t value);

} // namespace glomper
