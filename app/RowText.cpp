/*
 * Reads cell texts of the service list, including the Location column turned back into a program
 * path.
 */
#include "app/RowText.h"

#include <algorithm>

#include "catalog/ServiceEntry.h"
#include "catalog/VisibleLocation.h"
#include "framework/ListView.h"

std::wstring RowText(const ListView& list, int row, int column) {
    if (row < 0)
        return {};
    std::wstring text(TextBufferLength, L'\0');
    int length = list.GetItemText(row, column, text.data(), TextBufferLength);
    // The list reports the copied length, which cuts off the padding; a negative length gives the
    // empty text.
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    return text;
}

std::wstring RowLocation(const ListView& list, int row) {
    return LocationOfVisibleText(RowText(list, row, LocationColumn));
}
