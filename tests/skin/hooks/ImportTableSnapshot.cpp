/*
 * Reads the import address tables of every module in the process so tests can tell which modules a
 * hook rewrote. TakeImportTableSnapshot copies the entries module by module, ChangedModules
 * compares two such copies, and ImportEntryOf finds the one slot through which a module calls a
 * named import. All three walk the import descriptors with ForEachDescriptor.
 */
#include "tests/skin/hooks/ImportTableSnapshot.h"

#include <cstring>

#include "skin/hooks/ImportTable.h"
#include "skin/hooks/SkinManagerModuleList.h"

namespace {

// The descriptor array ends at the first entry whose Name is zero; a null start visits nothing.
template <typename Visit> void ForEachDescriptor(HMODULE module, Visit visit) {
    const IMAGE_IMPORT_DESCRIPTOR* descriptor = ImportDescriptorsOf(module);
    for (; descriptor && descriptor->Name != 0; ++descriptor)
        visit(*descriptor);
}

std::wstring ModuleFileName(HMODULE module) {
    wchar_t path[MAX_PATH] = L"";
    // A path longer than MAX_PATH comes back truncated.
    GetModuleFileNameW(module, path, MAX_PATH);
    return path;
}

} // namespace

ImportTableSnapshot TakeImportTableSnapshot() {
    ImportTableSnapshot snapshot;
    CXTPSkinManagerModuleList modules(GetCurrentProcessId());
    for (HMODULE module = modules.FirstModule(); module; module = modules.NextModule()) {
        // Creating the entry first keeps modules without imports in the snapshot, with an empty
        // list.
        std::vector<void*>& entries = snapshot[module];
        auto* base = reinterpret_cast<BYTE*>(module);
        ForEachDescriptor(module, [&](const IMAGE_IMPORT_DESCRIPTOR& descriptor) {
            // Each thunk list ends at a null entry; the stored values are the current addresses,
            // so a rewritten slot shows as a changed value.
            for (auto** entry = reinterpret_cast<void**>(base + descriptor.FirstThunk); *entry;
                 ++entry)
                entries.push_back(*entry);
        });
    }
    return snapshot;
}

std::vector<std::wstring> ChangedModules(const ImportTableSnapshot& before,
                                         const ImportTableSnapshot& after) {
    std::vector<std::wstring> changed;
    for (const auto& [module, entries] : before) {
        auto found = after.find(module);
        // A module present in only one snapshot is skipped.
        if (found != after.end() && found->second != entries)
            changed.push_back(ModuleFileName(module));
    }
    return changed;
}

void** ImportEntryOf(HMODULE module, const char* libraryName, const char* functionName) {
    auto* base = reinterpret_cast<BYTE*>(module);
    void** found = nullptr;
    ForEachDescriptor(module, [&](const IMAGE_IMPORT_DESCRIPTOR& descriptor) {
        // Only the first match is kept; library names compare without case, function names with
        // case.
        if (found ||
            _stricmp(reinterpret_cast<const char*>(base + descriptor.Name), libraryName) != 0)
            return;
        const auto* names = reinterpret_cast<const ULONG_PTR*>(
            base + (descriptor.OriginalFirstThunk ? descriptor.OriginalFirstThunk
                                                  : descriptor.FirstThunk));
        auto** entries = reinterpret_cast<void**>(base + descriptor.FirstThunk);
        for (size_t index = 0; names[index]; ++index) {
            // An ordinal import has no name to compare and is skipped.
            if (IMAGE_SNAP_BY_ORDINAL(names[index]))
                continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names[index]);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), functionName) == 0) {
                // The address slot sits at the same index in FirstThunk as the name in the name
                // list.
                found = &entries[index];
                return;
            }
        }
    });
    return found;
}
