#pragma once

// The columns of the main window's service list, in the order the dialog
// inserts them; every reader and writer of a cell names its column here.
inline constexpr int ProgramNameColumn = 0;
inline constexpr int PublisherColumn = 1;
inline constexpr int StatusColumn = 2;
inline constexpr int LocationColumn = 3;
