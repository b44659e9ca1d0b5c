#include "catalog/ScanServices.h"

#include <commctrl.h>

#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "catalog/BoundedText.h"
#include "catalog/ProgramFile.h"
#include "catalog/RegistryValues.h"
#include "catalog/ServiceEntry.h"
#include "catalog/ServicesKey.h"
#include "framework/ScopedHandle.h"

namespace {

// Allocated once per scan, reused for every service.
struct ScanBuffers {
    std::vector<wchar_t> displayName = std::vector<wchar_t>(TextBufferLength);
    std::vector<wchar_t> description = std::vector<wchar_t>(TextBufferLength);
    std::vector<wchar_t> publisher = std::vector<wchar_t>(TextBufferLength);
    std::vector<wchar_t> imagePath = std::vector<wchar_t>(TextBufferLength);
};

bool IsDriverType(DWORD type) {
    return type == SERVICE_KERNEL_DRIVER || type == SERVICE_FILE_SYSTEM_DRIVER ||
           type == SERVICE_ADAPTER;
}

// Reads the service's key; false when the service is not kept. A key without
// a readable "Type" counts as an own-process service.
bool ReadServiceKey(HKEY key, ScanBuffers& buffers, std::wstring& location, int& startEnabled) {
    if (!ReadLocalisedText(key, L"DisplayName", buffers.displayName.data()))
        return false;
    if (!ReadLocalisedText(key, L"Description", buffers.description.data()))
        buffers.description[0] = L'\0';
    DWORD type = 0;
    if (ReadRegistryNumber(key, L"Type", type) && IsDriverType(type))
        return false;
    if (!ReadRegistryText(key, L"ImagePath", buffers.imagePath.data()))
        buffers.imagePath[0] = L'\0';
    location = ResolveProgramPath(buffers.imagePath.data());
    if (location.empty() || !FileExists(location.c_str()))
        return false;
    if (GetFileCompanyName(location.c_str(), buffers.publisher.data()) != 0)
        buffers.publisher[0] = L'\0';
    DWORD start = 0;
    startEnabled = ReadRegistryNumber(key, L"Start", start) && start == SERVICE_DISABLED ? 0 : 1;
    return true;
}

// Fills entry from the service's key; false when the service is not kept or
// its key cannot be opened.
bool ReadService(const wchar_t* name, ScanBuffers& buffers, ServiceEntry& entry) {
    const std::wstring keyPath = BoundedText(std::wstring(ServicesKeyPath) + L"\\" + name);
    std::wstring location;
    int startEnabled = 1;
    {
        RegistryKey key;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, key.Receive()) !=
                ERROR_SUCCESS ||
            !ReadServiceKey(key.Get(), buffers, location, startEnabled))
            return false;
    }
    entry.rootKey = HKEY_LOCAL_MACHINE;
    entry.keyPath = _wcsdup(keyPath.c_str());
    entry.displayName = _wcsdup(buffers.displayName.data());
    entry.publisher = _wcsdup(buffers.publisher.data());
    entry.description = _wcsdup(buffers.description.data());
    entry.running = IsServiceRunning(name);
    entry.location = _wcsdup(location.c_str());
    entry.serviceName = _wcsdup(name);
    entry.startEnabled = startEnabled;
    entry.endMarker = 0;
    return true;
}

// The scan appends after any rows the list already shows.
int FirstRecordToFill(HWND list) {
    const LRESULT rows = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
    if (rows < 0)
        return 0;
    return rows < ServiceTableCapacity ? static_cast<int>(rows) : ServiceTableCapacity;
}

} // namespace

void ScanServices(HWND list) {
    ServiceKeyNode head{};
    EnumServiceKeys(&head);
    ScanBuffers buffers;
    int next = FirstRecordToFill(list);
    // Past the capacity the remaining services are left out: the first ones
    // in enumeration order are kept.
    for (const ServiceKeyNode* node = &head; node && next < ServiceTableCapacity;
         node = node->next) {
        if (node->name && ReadService(node->name, buffers, ServiceTable[next]))
            ++next;
    }
    if (next < ServiceTableCapacity)
        ServiceTable[next].endMarker = 1;
    FillServiceList(list, false);
    FreeServiceKeyList(&head);
}
