#include "framework/MessageMap.h"

const MessageMapEntry* FindMessageMapEntry(const MessageMap* map, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    UINT code = 0;
    UINT_PTR id = 0;
    if (message == WM_COMMAND) {
        code = HIWORD(wParam);
        id = LOWORD(wParam);
    } else if (message == WM_NOTIFY) {
        // Any process can send the message; one without its header matches
        // only entries that ask for no code and no control.
        if (const auto* header = reinterpret_cast<const NMHDR*>(lParam)) {
            code = header->code;
            id = header->idFrom;
        }
    }
    for (; map; map = map->base ? map->base() : nullptr) {
        for (std::size_t index = 0; index < map->count; ++index) {
            const MessageMapEntry& entry = map->entries[index];
            if (entry.message == message && entry.code == code && entry.id == id)
                return &entry;
        }
    }
    return nullptr;
}
