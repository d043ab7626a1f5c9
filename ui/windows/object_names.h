#pragma once

#include <QString>
#include <string_view>

// The object names of the windows and their controls, spelled once. The windows' controls keep
// the names the game's windows have always given them, odd ones included; tests and the
// accessibility tree find them by these names.
namespace korvessa::ui::names {

inline constexpr char Form1[] = "Form1";
inline constexpr char Form2[] = "Form2";

inline constexpr char Text[] = "Text";
inline constexpr char Frame1[] = "Frame1";
inline constexpr char Frame2[] = "Frame2";
inline constexpr char Frame3[] = "Frame3";
inline constexpr char Frame4[] = "Frame4";
inline constexpr char Command1[] = "Command1"; // "Generate"
inline constexpr char Command2[] = "Command2"; // "+"
inline constexpr char Command3[] = "Command3"; // "-"
inline constexpr char Command4[] = "Command4"; // "Clear text"
inline constexpr char Command5[] = "Command5"; // "Read me"
inline constexpr char numberofcharacters[] = "numberofcharacters";
inline constexpr char nosavage[] = "nosavage";
inline constexpr char mosthuman[] = "mosthuman";

// The "Random" options of the species and type frames; the other options are named in the
// window's layout tables.
inline constexpr char randomrace[] = "randomrace";
inline constexpr char randomclass[] = "randomclass";

// The window's messages.
inline constexpr char countMessage[] = "countMessage";
inline constexpr char failureMessage[] = "failureMessage";
inline constexpr char pasteMessage[] = "pasteMessage";

} // namespace korvessa::ui::names

namespace korvessa::ui {

inline QString toObjectName(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace korvessa::ui
