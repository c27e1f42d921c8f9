#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/game.h"

namespace glomper {

// A grid cell holds one code from 0 to 15, so that the dump can write it as one hex digit. A
// flag is 0 or 1; an enumeration (over int32_t) is its number.
enum FieldType { FIELD_INT32, FIELD_UINT32, FIELD_CELL, FIELD_BOOL, FIELD_ENUM32 };

// One integer field of the game's state, found by the name the dump gives it.
struct FieldRef {
    FieldType type;
    void* address;
};

// A named integer field of a record, in the order the dump writes it.
template <typename Record> struct NamedField {
    std::string_view name;
    FieldRef (*bind)(Record& record);
};

// The fields of each record, shared by `dump` and `set`. The game's own integers are split in two
// because the dump writes the world's arrays between them.
std::span<const NamedField<Game>> LeadingGameFields();
std::span<const NamedField<Game>> TrailingGameFields();
// The game's integers the dump does not show but the resume record keeps.
std::span<const NamedField<Game>> UndumpedGameFields();
std::span<const NamedField<Player>> PlayerFields();
std::span<const NamedField<Ghost>> GhostFields();
std::span<const NamedField<MusicState>> MusicFields();
std::span<const NamedField<Star>> StarFields();

int64_t FieldValue(const FieldRef& field);

std::optional<FieldRef> FindField(Game& game, std::string_view name);

// Stores `value` when it fits the field's type; returns false when it does not.
bool SetField(const FieldRef& field, int64_t value);

} // namespace glomper
