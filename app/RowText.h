#pragma once

#include <string>

#include "app/ServiceListColumns.h"

class ListView;

// The text of one cell of the service list, bounded like every text buffer of
// the program; empty for a row that does not exist.
std::wstring RowText(const ListView& list, int row, int column);

// The program path the row's Location text stands for: the column shows
// disguising characters spelled out, and commands on the file must reach the
// real one. Empty for a row that does not exist.
std::wstring RowLocation(const ListView& list, int row);
