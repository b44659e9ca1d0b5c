#pragma once

#include <string>
#include <unordered_map>

// The running state of every service the manager knows, taken in one call at
// the start of a scan, so that the scan needs no connection per service.
class ServiceStates {
public:
    ServiceStates();

    // What IsServiceRunning answers for the service; a name the snapshot does
    // not hold is asked of the manager directly.
    int IsRunning(const wchar_t* serviceName) const;

private:
    bool m_managerOpened = false;
    // Keyed by the name with its letters A-Z folded: the manager compares
    // names without regard to case. A name that differs from the manager's
    // in the case of another letter misses here and is asked directly.
    std::unordered_map<std::wstring, bool> m_running;
};
