#pragma once

namespace korvessa::ui {

// Tells screen readers what the windows are: each of the two is a window with its caption as
// its name, not an anonymous filler, and the output box is text with a caret and a selection.
// Call once the application object exists.
void installAccessibleRoles();

} // namespace korvessa::ui
