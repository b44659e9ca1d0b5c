/*
 * Turns the service list into a CSV file. ExportedServiceTable copies each ServiceTable entry into
 * an ExportedService record, ServiceListCsv writes the records as text under a header line, and
 * ExportServiceList hands those bytes to ReplaceFileContents. Callers that show different texts
 * can build their own records with ExportedServiceOf.
 */
#include "export/ServiceListExport.h"

#include "config/ServiceStartType.h"
#include "export/CsvText.h"
#include "export/FileReplacement.h"

namespace {

// A null field becomes an empty string, so a missing text gives an empty cell.
std::wstring TextOf(const wchar_t* text) {
    return text ? std::wstring(text) : std::wstring();
}

} // namespace

ExportedService ExportedServiceOf(const ServiceEntry& entry, std::wstring programName,
                                  std::wstring publisher, std::wstring status,
                                  std::wstring location) {
    // Only the start type is computed here: it is read through the entry's keyPath at export time,
    // not taken from the entry.
    return {std::move(programName),    std::move(publisher),
            std::move(status),         std::move(location),
            TextOf(entry.serviceName), StartTypeName(ReadServiceStartType(entry.keyPath)),
            TextOf(entry.description)};
}

std::vector<ExportedService> ExportedServiceTable() {
    std::vector<ExportedService> services;
    if (!ServiceTable)
        return services;
    // Stops at the first entry with endMarker set or at ServiceTableCapacity, whichever comes
    // first; with capacity 3 and the marker at index 1, only entry 0 is exported.
    for (int index = 0; index < ServiceTableCapacity && !ServiceTable[index].endMarker; ++index) {
        const ServiceEntry& entry = ServiceTable[index];
        services.push_back(
            ExportedServiceOf(entry, TextOf(entry.displayName), TextOf(entry.publisher),
                              entry.running ? L"Running" : L"Stopped", TextOf(entry.location)));
    }
    return services;
}

std::string ServiceListCsv(const std::vector<ExportedService>& services) {
    // The header line is always written, so an empty list still gives a file with one line.
    std::wstring text = CsvLine({L"Program Name", L"Publisher", L"Status", L"Location",
                                 L"Service Name", L"Start Type", L"Description"});
    for (const ExportedService& service : services)
        text += CsvLine({service.programName, service.publisher, service.status, service.location,
                         service.serviceName, service.startType, service.description});
    return Utf8WithByteOrderMark(text);
}

DWORD ExportServiceList(const std::wstring& path, const std::vector<ExportedService>& services) {
    return ReplaceFileContents(path, ServiceListCsv(services));
}
