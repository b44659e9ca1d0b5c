/*
 * Decides whether an address belongs to the platform's own window procedures: first by the
 * handle-shaped bit pattern, then by whether it falls inside the loaded image of one of three
 * system modules, as the image's own headers give it. The USER32 and NTDLL ranges are read once
 * per process, while each thread keeps its own COMCTL32 range and reads it again whenever that
 * module's handle changes.
 */
#include "skin/hooks/SystemAddress.h"

#include <windows.h>

#include <cstdint>

namespace {

struct ImageRange {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
};

// The module's image as its headers give it; empty when it is not loaded.
ImageRange ImageRangeOf(HMODULE module) {
    if (!module)
        return {};
    const auto base = reinterpret_cast<std::uintptr_t>(module);
    const auto* dosHeader = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
    // e_lfanew is the offset from the image base to the NT headers, and SizeOfImage is the mapped
    // size of the whole image.
    const auto* ntHeaders = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dosHeader->e_lfanew);
    return {base, base + ntHeaders->OptionalHeader.SizeOfImage};
}

bool StrictlyInside(const ImageRange& range, std::uintptr_t address) {
    // Both ends are excluded, so the empty range {0, 0} contains no address.
    return address > range.begin && address < range.end;
}

} // namespace

bool IsSystemAddress(const void* address) {
    const auto value = reinterpret_cast<std::uintptr_t>(address);
    // The mask is an unsigned 32-bit constant, so only the low 32 bits are tested, also on 64-bit
    // builds.
    if ((value & 0xFFFF0000u) == 0xFFFF0000u)
        return true;
    static const ImageRange user32 = ImageRangeOf(GetModuleHandleW(L"USER32.DLL"));
    static const ImageRange ntdll = ImageRangeOf(GetModuleHandleW(L"NTDLL.DLL"));
    // The common controls may be loaded (or replaced by another version) later.
    static thread_local HMODULE comctl32Module = nullptr;
    static thread_local ImageRange comctl32;
    HMODULE current = GetModuleHandleW(L"COMCTL32.DLL");
    // Comparing handles catches the library being loaded after the first call or replaced by
    // another image; while it is not loaded the range stays empty and matches nothing.
    if (current != comctl32Module) {
        comctl32Module = current;
        comctl32 = ImageRangeOf(current);
    }
    return StrictlyInside(user32, value) || StrictlyInside(comctl32, value) ||
           StrictlyInside(ntdll, value);
}
