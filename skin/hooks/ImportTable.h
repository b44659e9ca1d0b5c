#pragma once

#include <windows.h>

// The import descriptors of a module loaded as an image, found through its PE
// headers (what ImageDirectoryEntryToData does for a mapped image); none when
// the module has no import directory or its headers do not hold together.
const IMAGE_IMPORT_DESCRIPTOR* ImportDescriptorsOf(HMODULE module);

// Whether the relative address lies inside the module's image.
bool IsInsideImage(HMODULE module, DWORD relativeAddress, DWORD length);

// Where a function really is: on systems that hand out forwarding stubs above
// the application's address range (a PUSH of the target's address, opcode
// 0x68), the stub's target; otherwise the address itself.
void* ForwardedAddress(void* address);

// Whether an import-table entry calls the address, directly or through such a stub.
bool ImportEntryCalls(void* entry, void* address);
