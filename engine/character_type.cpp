/*
 * Holds the fixed table of the thirteen character types, one row each with its draw number, window
 * button, caption and TYPE-line text. It serves the table whole, for callers that search it, and
 * row by row by type. Compile-time checks tie the row order to the enum values, which is what lets
 * a lookup index the table directly.
 */
#include "engine/character_type.h"

#include <iterator>

namespace korvessa {
namespace {

// One row per type in the order of its draw number; the sheet text is the type's identity
// everywhere a rule treats a type in its own way.
// clang-format off
constexpr CharacterTypeInfo typeTable[] {
    {.type = CharacterType::BountyhunterOutlaw, .drawNumber = 1, .optionButton = "bountyhunter", .caption = "Bountyhunter/ Outlaw", .sheetText = "bountyhunter/outlaw"},
    {.type = CharacterType::Forceuser, .drawNumber = 2, .optionButton = "forceuser", .caption = "Force user", .sheetText = "forceuser"},
    {.type = CharacterType::Mechanic, .drawNumber = 3, .optionButton = "mechanic", .caption = "Mechanic", .sheetText = "mechanic"},
    {.type = CharacterType::Merchant, .drawNumber = 4, .optionButton = "merchant", .caption = "Merchant", .sheetText = "merchant"},
    {.type = CharacterType::Pilot, .drawNumber = 5, .optionButton = "pilot", .caption = "Pilot", .sheetText = "pilot"},
    {.type = CharacterType::Scout, .drawNumber = 6, .optionButton = "Scout", .caption = "Scout", .sheetText = "scout"},
    {.type = CharacterType::SmugglerPirate, .drawNumber = 7, .optionButton = "smuggler", .caption = "Smuggler/pirate", .sheetText = "smuggler/pirate"},
    {.type = CharacterType::Soldier, .drawNumber = 8, .optionButton = "soldier", .caption = "Soldier", .sheetText = "soldier"},
    {.type = CharacterType::ThiefAgent, .drawNumber = 9, .optionButton = "thief", .caption = "Thief/agent", .sheetText = "thief/agent"},
    {.type = CharacterType::Gambler, .drawNumber = 10, .optionButton = "gambler", .caption = "Gambler", .sheetText = "gambler"},
    {.type = CharacterType::Doctor, .drawNumber = 11, .optionButton = "doctor", .caption = "Doctor/Medic", .sheetText = "doctor"},
    {.type = CharacterType::Shaman, .drawNumber = 12, .optionButton = "shaman", .caption = "Shaman", .sheetText = "shaman"},
    {.type = CharacterType::Savage, .drawNumber = 13, .optionButton = "savage", .caption = "Savage", .sheetText = "savage"},
};
// clang-format on
static_assert(std::size(typeTable) == characterTypeCount);

// Row i must carry draw number i + 1 and an enum value equal to that number, so reordering the
// rows or renumbering the enum stops the build instead of giving a type another type's text.
constexpr bool rowsFollowDrawNumbers() {
    for (int index = 0; index < characterTypeCount; ++index) {
        const auto& row = typeTable[index];
        if (row.drawNumber != index + 1 || static_cast<int>(row.type) != row.drawNumber) {
            return false;
        }
    }
    return true;
}
static_assert(rowsFollowDrawNumbers());

} // namespace

std::span<const CharacterTypeInfo> characterTypes() {
    return typeTable;
}

// Indexes by the type's value minus one with no check, so the type must be one of the thirteen
// listed; Doctor, value 11, reads row 10.
const CharacterTypeInfo& characterTypeInfo(CharacterType type) {
    return typeTable[static_cast<std::size_t>(type) - 1];
}

} // namespace korvessa
