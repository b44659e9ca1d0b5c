#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "framework/ScopedHandle.h"

// One registered instance of talvo_test_service.exe (it sits next to the test
// program). The behaviour is the program's stop behaviour with its argument,
// e.g. L"stop-after 500". On destruction a process still running is ended and
// the service is removed again.
class TestServiceInstance {
public:
    TestServiceInstance(std::wstring name, std::wstring behaviour,
                        const std::vector<std::wstring>& dependencies = {});
    ~TestServiceInstance();
    TestServiceInstance(const TestServiceInstance&) = delete;
    TestServiceInstance& operator=(const TestServiceInstance&) = delete;

    const std::wstring& Name() const { return m_name; }
    bool IsRegistered() const { return static_cast<bool>(m_service); }

    // Starts the service and waits (bounded) until it reports SERVICE_RUNNING.
    bool Start();
    // The current state, or 0 when the status cannot be read.
    DWORD State() const;
    // The process the service runs in, or 0 when it does not run.
    DWORD ProcessId() const;
    bool WaitForState(DWORD state, DWORD timeoutMilliseconds) const;
    // Asks the service to stop, as another program would, without waiting;
    // the state it reports in answer, or 0 when the request failed.
    DWORD RequestStop() const;

private:
    bool ReadStatus(SERVICE_STATUS_PROCESS& status) const;
    void EndProcess() const;

    std::wstring m_name;
    ServiceHandle m_manager;
    ServiceHandle m_service;
};

// Full path of a file next to the running test program.
std::wstring PathNextToTestProgram(const wchar_t* fileName);
