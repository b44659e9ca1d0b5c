#pragma once

#include <windows.h>

#include "catalog/ServiceEntry.h"

// The row holding the list's selection mark and the entry its item data
// names; row -1 and a null entry when there is none.
struct SelectedService {
    int row = -1;
    ServiceEntry* entry = nullptr;
};

SelectedService SelectedServiceOf(HWND list);
