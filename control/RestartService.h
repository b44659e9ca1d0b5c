#pragma once

#include <string>

// What a restart did. On failure, the service (its display name) that could
// not be stopped or started.
struct RestartOutcome {
    enum class Failure { None, Stop, Start };
    Failure failure = Failure::None;
    std::wstring failedService;
    // Whether the service itself is stopped now (it was stopped, and its
    // start failed or was not reached).
    bool leftStopped = false;
};

// Stops the service after the services that need it and run (those that need
// them first), waits until each has stopped, starts the service, waits until
// it runs, then starts those dependents again, the service's own first. A
// dependent or the service that will not stop ends the restart there, and
// the dependents stopped so far are started again. A stopped service is just
// started.
RestartOutcome RestartService(const std::wstring& serviceName);
