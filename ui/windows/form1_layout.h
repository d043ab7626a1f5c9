#pragma once

#include "ui/controls/option_frame.h"
#include "ui/controls/twips.h"
#include "ui/windows/object_names.h"

#include <string_view>

namespace korvessa::ui {

inline constexpr Twips clientArea {.left = 0, .top = 0, .width = 10215, .height = 9780};

// Controls placed directly on the window.
// clang-format off
inline constexpr Twips textPlace     {.left = 120,  .top = 240,  .width = 4335, .height = 9375};
inline constexpr Twips frame1Place   {.left = 4680, .top = 120,  .width = 1575, .height = 9495};
inline constexpr Twips frame2Place   {.left = 6360, .top = 120,  .width = 1695, .height = 8775};
inline constexpr Twips frame3Place   {.left = 8160, .top = 120,  .width = 1695, .height = 3975};
inline constexpr Twips frame4Place   {.left = 8160, .top = 4440, .width = 2055, .height = 1935};
inline constexpr Twips command5Place {.left = 8280, .top = 6600, .width = 1455, .height = 375};
inline constexpr Twips command4Place {.left = 8280, .top = 7200, .width = 1455, .height = 375};
inline constexpr Twips command1Place {.left = 8280, .top = 7800, .width = 1455, .height = 735};

// Controls inside the "Number of characters" frame.
inline constexpr Twips countPlace     {.left = 480,  .top = 360,  .width = 495,  .height = 495};
inline constexpr Twips command2Place  {.left = 1080, .top = 360,  .width = 255,  .height = 255};
inline constexpr Twips command3Place  {.left = 1080, .top = 600,  .width = 255,  .height = 255};
inline constexpr Twips nosavagePlace  {.left = 120,  .top = 960,  .width = 1455, .height = 375};
inline constexpr Twips mosthumanPlace {.left = 120,  .top = 1440, .width = 1815, .height = 375};
// clang-format on

inline constexpr OptionColumn speciesColumn {
    .firstTop = 360, .step = 480, .width = 1335, .height = 375};
inline constexpr OptionColumn typeColumn {
    .firstTop = 360, .step = 600, .width = 1455, .height = 495};
inline constexpr OptionColumn levelColumn {
    .firstTop = 360, .step = 600, .width = 1455, .height = 495};

// The species frame lists its options alphabetically, not in the order species are drawn.
// Captions come from the species table by option name.
inline constexpr std::string_view speciesOptions[] {
    "aqualish", "barabel",   "bith",         "devaronian", "duros",       "Gamorian",
    "givin",    "gran",      "human",        "ithorian",   "moncalamari", "quarren",
    "rodian",   "sullustan", "twi\u00b4lek", "verpine",    "weequay",     "wookiee",
};
static_assert(std::size(speciesOptions) == 18);

// The type frame is alphabetical by caption too; captions come from the type table.
inline constexpr std::string_view typeOptions[] {
    "bountyhunter", "doctor", "forceuser", "gambler",  "mechanic", "merchant", "pilot",
    "savage",       "Scout",  "shaman",    "smuggler", "soldier",  "thief",
};
static_assert(std::size(typeOptions) == 13);

// The experience frame: option exlevel<n> stands for level n. "Experinced" and "villan" are the
// game's own spellings.
// clang-format off
inline constexpr OptionChoice levelOptions[] {
    {.name = "exlevel1", .caption = "Trained",           .id = 1},
    {.name = "exlevel2", .caption = "Experinced",        .id = 2},
    {.name = "exlevel3", .caption = "Veteran",           .id = 3},
    {.name = "exlevel4", .caption = "Elite",             .id = 4},
    {.name = "exlevel5", .caption = "Minor hero/villan", .id = 5},
    {.name = "exlevel6", .caption = "Major hero/villan", .id = 6},
};
// clang-format on
static_assert(std::size(levelOptions) == 6);

constexpr bool everyPlacementIsWholePixels() {
    for (const Twips place : {clientArea, textPlace, frame1Place, frame2Place, frame3Place,
                              frame4Place, command5Place, command4Place, command1Place, countPlace,
                              command2Place, command3Place, nosavagePlace, mosthumanPlace}) {
        if (!wholePixels(place)) {
            return false;
        }
    }
    for (const auto& column : {speciesColumn, typeColumn, levelColumn}) {
        if (!wholePixels(optionGeometry(column, 0)) || column.step % twipsPerPixel != 0) {
            return false;
        }
    }
    return true;
}
static_assert(everyPlacementIsWholePixels(), "a twips value does not fall on a whole pixel");

} // namespace korvessa::ui
