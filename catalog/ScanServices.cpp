#include "catalog/ScanServices.h"

#include <commctrl.h>

#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "catalog/BoundedText.h"
#include "catalog/ProgramFileCache.h"
#include "catalog/ProgramPath.h"
#include "catalog/RegistryValues.h"
#include "catalog/ServiceEntry.h"
#include "catalog/ServiceStates.h"
#include "catalog/ServicesKey.h"
#include "framework/ScopedHandle.h"

namespace {

// What one scan sets up once and reuses for every service.
struct ScanContext {
    std::vector<wchar_t> displayName = std::vector<wchar_t>(TextBufferLength);
    std::vector<wchar_t> description = std::vector<wchar_t>(TextBufferLength);
    std::vector<wchar_t> imagePath = std::vector<wchar_t>(TextBufferLength);
    ServiceStates states;
    ProgramFileCache programFiles;
};

bool IsDriverType(DWORD type) {
    return type == SERVICE_KERNEL_DRIVER || type == SERVICE_FILE_SYSTEM_DRIVER ||
           type == SERVICE_ADAPTER;
}

// Reads the service's key; false when the service is not kept. A key without
// a readable "Type" counts as an own-process service.
bool ReadServiceKey(HKEY key, ScanContext& scan, std::wstring& location, int& startEnabled) {
    if (!ReadLocalisedText(key, L"DisplayName", scan.displayName.data()))
        return false;
    if (!ReadLocalisedText(key, L"Description", scan.description.data()))
        scan.description[0] = L'\0';
    DWORD type = 0;
    if (ReadRegistryNumber(key, L"Type", type) && IsDriverType(type))
        return false;
    if (!ReadRegistryText(key, L"ImagePath", scan.imagePath.data()))
        scan.imagePath[0] = L'\0';
    const auto isProgramFile = [&scan](const std::wstring& path) {
        return scan.programFiles.IsProgramFile(path);
    };
    location = ResolveProgramPath(scan.imagePath.data(), isProgramFile);
    if (location.empty() || !isProgramFile(location))
        return false;
    DWORD start = 0;
    startEnabled = ReadRegistryNumber(key, L"Start", start) && start == SERVICE_DISABLED ? 0 : 1;
    return true;
}

// Fills entry from the service's key; false when the service is not kept or
// its key cannot be opened.
bool ReadService(const wchar_t* name, ScanContext& scan, ServiceEntry& entry) {
    const std::wstring keyPath = BoundedText(std::wstring(ServicesKeyPath) + L"\\" + name);
    std::wstring location;
    int startEnabled = 1;
    {
        RegistryKey key;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, key.Receive()) !=
                ERROR_SUCCESS ||
            !ReadServiceKey(key.Get(), scan, location, startEnabled))
            return false;
    }
    entry.rootKey = HKEY_LOCAL_MACHINE;
    entry.keyPath = _wcsdup(keyPath.c_str());
    entry.displayName = _wcsdup(scan.displayName.data());
    entry.publisher = _wcsdup(scan.programFiles.PublisherOf(location).c_str());
    entry.description = _wcsdup(scan.description.data());
    entry.running = scan.states.IsRunning(name);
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

// Closes the table after the last record filled and releases the key list on
// every way out of the scan, an allocation failure included, so that readers
// never walk past what was filled.
class ScanEnd {
public:
    ScanEnd(ServiceKeyNode& head, const int& next) : m_head(head), m_next(next) {}
    ~ScanEnd() {
        if (m_next < ServiceTableCapacity)
            ServiceTable[m_next].endMarker = 1;
        FreeServiceKeyList(&m_head);
    }
    ScanEnd(const ScanEnd&) = delete;
    ScanEnd& operator=(const ScanEnd&) = delete;

private:
    ServiceKeyNode& m_head;
    const int& m_next;
};

void FillServiceTable(int next) {
    ServiceKeyNode head{};
    EnumServiceKeys(&head);
    const ScanEnd end(head, next);
    ScanContext scan;
    // Past the capacity the remaining services are left out: the first ones
    // in enumeration order are kept.
    for (const ServiceKeyNode* node = &head; node && next < ServiceTableCapacity;
         node = node->next) {
        if (node->name && ReadService(node->name, scan, ServiceTable[next]))
            ++next;
    }
}

} // namespace

void ScanServiceTable() {
    FillServiceTable(0);
}

void ScanServices(HWND list) {
    // A table that could not be allocated is left alone; the list then shows
    // no rows.
    if (ServiceTable)
        FillServiceTable(FirstRecordToFill(list));
    FillServiceList(list, false);
}
