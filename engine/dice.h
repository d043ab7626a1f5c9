#pragma once

#include "engine/short_text.h"

namespace korvessa {

// Three pips make one die. "4D+1" is four dice and one pip; a remainder of 0 shows no "+".
ShortText diceCode(int pips);

// Pips as dice rounded to the nearest die (one pip rounds down, two round up): "4D".
ShortText wholeDice(int pips);

// An attribute's rating: a dice code that never shows fewer than one die.
ShortText attributeCode(int pips);

} // namespace korvessa
