#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "catalog/ServiceEntry.h"

// One service as the export writes it: the list's four columns as shown,
// then the service name, its start type and its description.
struct ExportedService {
    std::wstring programName;
    std::wstring publisher;
    std::wstring status;
    std::wstring location;
    std::wstring serviceName;
    std::wstring startType;
    std::wstring description;
};

// The entry with the list's texts as given (they may differ from the entry,
// e.g. the status after a start); the start type is read from its key now.
ExportedService ExportedServiceOf(const ServiceEntry& entry, std::wstring programName,
                                  std::wstring publisher, std::wstring status,
                                  std::wstring location);

// Every entry of the ServiceTable in table order, as a fresh list would show it.
std::vector<ExportedService> ExportedServiceTable();

// The CSV file's bytes: UTF-8 with a byte-order mark, a header line, one line
// per service.
std::string ServiceListCsv(const std::vector<ExportedService>& services);

// Writes ServiceListCsv to the path, whole or not at all (see
// ReplaceFileContents). ERROR_SUCCESS or the error that stopped it.
DWORD ExportServiceList(const std::wstring& path, const std::vector<ExportedService>& services);
