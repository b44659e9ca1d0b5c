/*
 * Reads a loaded module's PE headers in memory to find its import descriptors and to bound
 * relative addresses by the image size. It also recognises forwarding stubs: code above the
 * highest application address that starts with a PUSH of the target. Import entries therefore
 * match a function whether they hold it directly or reach it through such a stub.
 */
#include "skin/hooks/ImportTable.h"

#include <cstring>

namespace {

constexpr BYTE PushImmediateOpcode = 0x68;

const BYTE* HighestApplicationAddress() {
    static const BYTE* const highest = [] {
        SYSTEM_INFO info{};
        GetSystemInfo(&info);
        return static_cast<const BYTE*>(info.lpMaximumApplicationAddress);
    }();
    return highest;
}

const IMAGE_NT_HEADERS* HeadersOf(HMODULE module) {
    if (!module)
        return nullptr;
    const auto* base = reinterpret_cast<const BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    // The DOS signature, a positive NT header offset, the NT signature and an optional-header
    // magic of this build's bitness must all hold.
    if (dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew <= 0)
        return nullptr;
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    if (headers->Signature != IMAGE_NT_SIGNATURE ||
        headers->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR_MAGIC)
        return nullptr;
    return headers;
}

// The forwarding stub's target, or none when the address is no such stub.
void* StubTarget(void* address) {
    const auto* code = static_cast<const BYTE*>(address);
    // Nothing at or below the highest application address counts as a stub.
    if (!code || code <= HighestApplicationAddress() || *code != PushImmediateOpcode)
        return nullptr;
    void* target = nullptr;
    std::memcpy(&target, code + 1, sizeof(target));
    return target;
}

} // namespace

bool IsInsideImage(HMODULE module, DWORD relativeAddress, DWORD length) {
    const IMAGE_NT_HEADERS* headers = HeadersOf(module);
    if (!headers)
        return false;
    const DWORD imageSize = headers->OptionalHeader.SizeOfImage;
    // Subtracting avoids overflow: with an image of 0x1000 bytes, offset 0xFF0 and length 0x20
    // fail, since 0x20 exceeds 0x10.
    return relativeAddress < imageSize && length <= imageSize - relativeAddress;
}

const IMAGE_IMPORT_DESCRIPTOR* ImportDescriptorsOf(HMODULE module) {
    const IMAGE_NT_HEADERS* headers = HeadersOf(module);
    if (!headers || headers->OptionalHeader.NumberOfRvaAndSizes <= IMAGE_DIRECTORY_ENTRY_IMPORT)
        return nullptr;
    const IMAGE_DATA_DIRECTORY& directory =
        headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0 || directory.Size < sizeof(IMAGE_IMPORT_DESCRIPTOR) ||
        !IsInsideImage(module, directory.VirtualAddress, sizeof(IMAGE_IMPORT_DESCRIPTOR)))
        return nullptr;
    return reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(reinterpret_cast<const BYTE*>(module) +
                                                            directory.VirtualAddress);
}

void* ForwardedAddress(void* address) {
    void* target = StubTarget(address);
    return target ? target : address;
}

bool ImportEntryCalls(void* entry, void* address) {
    // The null check stops an entry that is no stub, whose target then reads as null, from
    // matching a null address.
    return entry == address || (StubTarget(entry) == address && address != nullptr);
}
