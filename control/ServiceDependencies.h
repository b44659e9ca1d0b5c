#pragma once

#include <string>
#include <vector>

// A service on one side of a dependency, as the dependencies dialog lists it.
struct DependencyService {
    std::wstring serviceName;
    // "DisplayName" of its key, or the service name when it has none.
    std::wstring displayName;
    // "Running", "Stopped", "Starting", "Stopping", "Paused", ...; "Unknown"
    // when the service manager does not know the service.
    std::wstring state;
};

// The service itself, as the lists show it.
DependencyService DescribeService(const std::wstring& serviceName);

// The services that the service needs: the names in its "DependOnService",
// then the members of the groups in its "DependOnGroup" (services whose
// "Group" is that name), in that order.
std::vector<DependencyService> ServicesNeededBy(const std::wstring& serviceName);

// The services that need the service, found by walking every service's
// "DependOnService" (and "DependOnGroup" for the service's own "Group"),
// because the manager's list of dependents may answer nothing. In the
// registry's order.
std::vector<DependencyService> ServicesNeeding(const std::wstring& serviceName);
