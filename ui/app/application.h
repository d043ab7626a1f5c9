#pragma once

namespace korvessa::ui {

// What every process that shows the windows sets up once its QApplication exists: the
// application's identity for the desktop, its style and its fonts.
void configureApplication();

} // namespace korvessa::ui
