#pragma once

#include <string>

class ListView;

// The columns of the service list whose text the commands take.
inline constexpr int ProgramNameColumn = 0;
inline constexpr int LocationColumn = 3;

// The text of one cell of the service list, bounded like every text buffer of
// the program; empty for a row that does not exist.
std::wstring RowText(const ListView& list, int row, int column);
