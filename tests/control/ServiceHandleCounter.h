#pragma once

// Counts the service-manager handles that this test program opens and does
// not close, by routing its own imports of OpenSCManagerW, OpenServiceW and
// CloseServiceHandle through counting stand-ins while an object lives. Under
// Wine a service handle holds no kernel handle, so the process's handle count
// cannot show one that was left open. One counter at a time.
class ServiceHandleCounter {
public:
    ServiceHandleCounter();
    ~ServiceHandleCounter();
    ServiceHandleCounter(const ServiceHandleCounter&) = delete;
    ServiceHandleCounter& operator=(const ServiceHandleCounter&) = delete;

    // Whether all three imports were found and rerouted.
    bool IsCounting() const { return m_rerouted == 3; }
    // Handles opened minus handles closed since the counter was made.
    int OpenHandles() const;

private:
    int m_rerouted = 0;
};
