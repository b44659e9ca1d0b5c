#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

// Every import-address-table entry of every module of the process, module by
// module, in table order.
using ImportTableSnapshot = std::map<HMODULE, std::vector<void*>>;
ImportTableSnapshot TakeImportTableSnapshot();

// The modules whose entries differ between the two snapshots (modules in
// only one of them are left out), by file name.
std::vector<std::wstring> ChangedModules(const ImportTableSnapshot& before,
                                         const ImportTableSnapshot& after);

// The entry through which the module calls that function of that library;
// none when it does not import it.
void** ImportEntryOf(HMODULE module, const char* libraryName, const char* functionName);
