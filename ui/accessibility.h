#pragma once

namespace korvessa::ui {

// Tells screen readers what the windows are: each of the two is a window with its caption as
// its name, not an anonymous filler. Call once the application object exists.
void installAccessibleRoles();

} // namespace korvessa::ui
