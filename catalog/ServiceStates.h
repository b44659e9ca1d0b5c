#pragma once

#include <map>
#include <string>

// The running state of every service the manager knows, taken in one call at
// the start of a scan, so that the scan needs no connection per service.
class ServiceStates {
public:
    ServiceStates();

    // What IsServiceRunning answers for the service; a name the snapshot does
    // not hold is asked of the manager directly.
    int IsRunning(const wchar_t* serviceName) const;

private:
    struct NoCaseLess {
        bool operator()(const std::wstring& left, const std::wstring& right) const;
    };

    bool m_managerOpened = false;
    std::map<std::wstring, bool, NoCaseLess> m_running;
};
