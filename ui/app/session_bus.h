#pragma once

namespace korvessa::ui {

// Without a session bus address, the D-Bus library that Qt loads starts a bus of its own (a
// helper and a daemon that outlive the program and write files under the home folder, the
// runtime folder and /tmp) the first time anything asks for the session bus. The program reads
// and writes no files, so where no bus is running it goes without one: nothing it offers needs
// one, and a screen reader brings a running bus of its own. Call before the QApplication exists.
void goWithoutSessionBusWhereNoneRuns();

} // namespace korvessa::ui
