/*
 * Locks a skin module's resource and hands out its bytes only when every page of the claimed size
 * is committed and readable. The check walks the range region by region with VirtualQuery.
 */
#include "skin/SkinResourceData.h"

#include <cstdint>

namespace {

// Protections that allow reading; guard and no-access pages are refused separately.
constexpr DWORD ReadableProtections = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY |
                                      PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE |
                                      PAGE_EXECUTE_WRITECOPY;

bool IsReadable(const void* start, DWORD size) {
    std::uintptr_t address = reinterpret_cast<std::uintptr_t>(start);
    // A range whose end wraps past the top of the address space is refused.
    const std::uintptr_t end = address + size;
    if (end < address)
        return false;
    while (address < end) {
        MEMORY_BASIC_INFORMATION region{};
        if (!VirtualQuery(reinterpret_cast<const void*>(address), &region, sizeof(region)) ||
            region.State != MEM_COMMIT || (region.Protect & (PAGE_GUARD | PAGE_NOACCESS)) ||
            !(region.Protect & ReadableProtections))
            return false;
        // Jumps to the end of the region holding the address, so each region is queried once.
        address = reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize;
    }
    return true;
}

} // namespace

const void* LockSkinResource(HMODULE module, HRSRC resource, DWORD& size) {
    // Zeroed first, so every failure leaves the size 0.
    size = 0;
    if (!module || !resource)
        return nullptr;
    HGLOBAL loaded = LoadResource(module, resource);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    const DWORD claimed = data ? SizeofResource(module, resource) : 0;
    if (!data || !IsReadable(data, claimed))
        return nullptr;
    size = claimed;
    return data;
}
