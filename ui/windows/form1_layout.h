#pragma once

#include <QRect>
#include <string_view>

namespace korvessa::ui {

// Where the main window's controls sit, in twips (15 to a pixel at 96 dots per inch): left and
// top inside the container (the client area or a frame), then width and height. The window is
// laid out once, with absolute geometry, and Qt's device-independent pixels scale the whole of
// it on a high-density screen.
struct Twips {
    int left;
    int top;
    int width;
    int height;
};

inline constexpr int twipsPerPixel = 15;

constexpr bool wholePixels(Twips twips) {
    return twips.left % twipsPerPixel == 0 && twips.top % twipsPerPixel == 0 &&
           twips.width % twipsPerPixel == 0 && twips.height % twipsPerPixel == 0;
}

constexpr QRect toPixels(Twips twips) {
    return {twips.left / twipsPerPixel, twips.top / twipsPerPixel, twips.width / twipsPerPixel,
            twips.height / twipsPerPixel};
}

struct Placement {
    std::string_view name; // the control's object name
    Twips geometry;
};

inline constexpr Twips clientArea {.left = 0, .top = 0, .width = 10215, .height = 9780};

// Controls placed directly on the window.
// clang-format off
inline constexpr Placement windowControls[] {
    {.name = "Text",     .geometry = {.left = 120,  .top = 240,  .width = 4335, .height = 9375}},
    {.name = "Frame1",   .geometry = {.left = 4680, .top = 120,  .width = 1575, .height = 9495}},
    {.name = "Frame2",   .geometry = {.left = 6360, .top = 120,  .width = 1695, .height = 8775}},
    {.name = "Frame3",   .geometry = {.left = 8160, .top = 120,  .width = 1695, .height = 3975}},
    {.name = "Frame4",   .geometry = {.left = 8160, .top = 4440, .width = 2055, .height = 1935}},
    {.name = "Command5", .geometry = {.left = 8280, .top = 6600, .width = 1455, .height = 375}},
    {.name = "Command4", .geometry = {.left = 8280, .top = 7200, .width = 1455, .height = 375}},
    {.name = "Command1", .geometry = {.left = 8280, .top = 7800, .width = 1455, .height = 735}},
};

// Controls inside the "Number of characters" frame.
inline constexpr Placement countFrameControls[] {
    {.name = "numberofcharacters", .geometry = {.left = 480,  .top = 360,  .width = 495,  .height = 495}},
    {.name = "Command2",           .geometry = {.left = 1080, .top = 360,  .width = 255,  .height = 255}},
    {.name = "Command3",           .geometry = {.left = 1080, .top = 600,  .width = 255,  .height = 255}},
    {.name = "nosavage",           .geometry = {.left = 120,  .top = 960,  .width = 1455, .height = 375}},
    {.name = "mosthuman",          .geometry = {.left = 120,  .top = 1440, .width = 1815, .height = 375}},
};
// clang-format on

// A frame of option buttons: one column at left 120, equal sizes, evenly spaced tops. The rows
// are the buttons' object names from top to bottom; the first one is selected at start.
struct OptionColumn {
    int firstTop;
    int step;
    int width;
    int height;
};

constexpr Twips optionGeometry(const OptionColumn& column, int row) {
    return {.left = 120,
            .top = column.firstTop + row * column.step,
            .width = column.width,
            .height = column.height};
}

inline constexpr OptionColumn speciesColumn {
    .firstTop = 360, .step = 480, .width = 1335, .height = 375};
inline constexpr OptionColumn typeColumn {
    .firstTop = 360, .step = 600, .width = 1455, .height = 495};
inline constexpr OptionColumn levelColumn {
    .firstTop = 360, .step = 600, .width = 1455, .height = 495};

// The species frame lists its options alphabetically, not in the order species are drawn.
// Captions come from the species table by option name.
inline constexpr std::string_view randomSpeciesOption = "randomrace";
inline constexpr std::string_view speciesOptions[] {
    "aqualish", "barabel",   "bith",         "devaronian", "duros",       "Gamorian",
    "givin",    "gran",      "human",        "ithorian",   "moncalamari", "quarren",
    "rodian",   "sullustan", "twi\u00b4lek", "verpine",    "weequay",     "wookiee",
};
static_assert(std::size(speciesOptions) == 18);

// The type frame is alphabetical by caption too; captions come from the type table.
inline constexpr std::string_view randomTypeOption = "randomclass";
inline constexpr std::string_view typeOptions[] {
    "bountyhunter", "doctor", "forceuser", "gambler",  "mechanic", "merchant", "pilot",
    "savage",       "Scout",  "shaman",    "smuggler", "soldier",  "thief",
};
static_assert(std::size(typeOptions) == 13);

struct LevelOption {
    std::string_view name;
    std::string_view caption;
    int level;
};

// clang-format off
inline constexpr LevelOption levelOptions[] {
    {.name = "exlevel1", .caption = "Trained",           .level = 1},
    {.name = "exlevel2", .caption = "Experinced",        .level = 2},
    {.name = "exlevel3", .caption = "Veteran",           .level = 3},
    {.name = "exlevel4", .caption = "Elite",             .level = 4},
    {.name = "exlevel5", .caption = "Minor hero/villan", .level = 5},
    {.name = "exlevel6", .caption = "Major hero/villan", .level = 6},
};
// clang-format on
static_assert(std::size(levelOptions) == 6);

constexpr bool everyPlacementIsWholePixels() {
    for (const auto& placement : windowControls) {
        if (!wholePixels(placement.geometry)) {
            return false;
        }
    }
    for (const auto& placement : countFrameControls) {
        if (!wholePixels(placement.geometry)) {
            return false;
        }
    }
    for (const auto& column : {speciesColumn, typeColumn, levelColumn}) {
        if (!wholePixels(optionGeometry(column, 0)) || column.step % twipsPerPixel != 0) {
            return false;
        }
    }
    return wholePixels(clientArea);
}
static_assert(everyPlacementIsWholePixels(), "a twips value does not fall on a whole pixel");

} // namespace korvessa::ui
