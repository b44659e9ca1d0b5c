/*
 * Registers a demand-start service that runs the test service program found beside the test
 * executable, and removes that registration again when the object is destroyed. The constructor
 * opens the service manager and creates the service. Start, State, ProcessId, WaitForState and
 * EndProcess all read the service's status through ReadStatus. The destructor ends any process
 * still running before it deletes the service. When the manager or the service cannot be opened,
 * the handles stay empty and the methods answer false or 0.
 */
#include "tests/control/TestServiceInstance.h"

namespace {

// Bounds both the wait in Start and the wait for an ended process in EndProcess.
constexpr DWORD StartTimeoutMilliseconds = 10000;
constexpr DWORD PollMilliseconds = 50;

// CreateServiceW takes the dependencies as one double-null-terminated list.
std::wstring DependencyList(const std::vector<std::wstring>& dependencies) {
    // For {L"A", L"B"} the list becomes "A\0B\0\0". For no dependencies it holds one null, and
    // c_str adds the second.
    std::wstring list;
    for (const std::wstring& name : dependencies)
        list.append(name).push_back(L'\0');
    list.push_back(L'\0');
    return list;
}

} // namespace

std::wstring PathNextToTestProgram(const wchar_t* fileName) {
    wchar_t path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    // The folder keeps its trailing backslash, so a module path C:\t\tests.exe with L"x.exe" gives
    // C:\t\x.exe. A path without a backslash yields the file name alone, since npos + 1 wraps to
    // 0.
    folder.erase(folder.find_last_of(L'\\') + 1);
    return folder + fileName;
}

TestServiceInstance::TestServiceInstance(std::wstring name, std::wstring behaviour,
                                         const std::vector<std::wstring>& dependencies)
    : m_name(std::move(name)), m_manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS)) {
    if (!m_manager)
        return;
    // The program path is quoted so that spaces in it do not split the command line. The program
    // receives the service name and then the behaviour words as its arguments.
    const std::wstring commandLine = L"\"" + PathNextToTestProgram(L"talvo_test_service.exe") +
                                     L"\" " + m_name + L" " + behaviour;
    const std::wstring dependencyList = DependencyList(dependencies);
    // The display name is "Test " plus the name. A failed creation leaves m_service empty, which
    // IsRegistered reports.
    m_service.Reset(CreateServiceW(m_manager.Get(), m_name.c_str(), (L"Test " + m_name).c_str(),
                                   SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS,
                                   SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL, commandLine.c_str(),
                                   nullptr, nullptr, dependencyList.c_str(), nullptr, nullptr));
}

TestServiceInstance::~TestServiceInstance() {
    if (!m_service)
        return;
    // Ending the process first means a service that ignores stop requests is not left running once
    // its registration is deleted.
    EndProcess();
    DeleteService(m_service.Get());
}

bool TestServiceInstance::Start() {
    if (!m_service || !StartServiceW(m_service.Get(), 0, nullptr))
        return false;
    // The wait only follows a successful start request. A refused request answers false at once.
    return WaitForState(SERVICE_RUNNING, StartTimeoutMilliseconds);
}

bool TestServiceInstance::ReadStatus(SERVICE_STATUS_PROCESS& status) const {
    DWORD needed = 0;
    return QueryServiceStatusEx(m_service.Get(), SC_STATUS_PROCESS_INFO,
                                reinterpret_cast<BYTE*>(&status), sizeof status, &needed);
}

DWORD TestServiceInstance::RequestStop() const {
    SERVICE_STATUS status = {};
    if (!m_service || !ControlService(m_service.Get(), SERVICE_CONTROL_STOP, &status))
        return 0;
    // 0 works as the failure answer because no service state has the value 0.
    return status.dwCurrentState;
}

DWORD TestServiceInstance::State() const {
    SERVICE_STATUS_PROCESS status = {};
    return ReadStatus(status) ? status.dwCurrentState : 0;
}

DWORD TestServiceInstance::ProcessId() const {
    SERVICE_STATUS_PROCESS status = {};
    return ReadStatus(status) ? status.dwProcessId : 0;
}

bool TestServiceInstance::WaitForState(DWORD state, DWORD timeoutMilliseconds) const {
    const ULONGLONG start = GetTickCount64();
    // The state is tested before the clock, so a service already in the state answers true at
    // once. Otherwise the loop polls every 50 ms and gives up once more than the timeout has
    // passed, so it can wait up to about one poll longer.
    while (State() != state) {
        if (GetTickCount64() - start > timeoutMilliseconds)
            return false;
        Sleep(PollMilliseconds);
    }
    return true;
}

// A service that never stops would outlive its test; its process is ended
// so that the next test starts from a quiet manager.
void TestServiceInstance::EndProcess() const {
    SERVICE_STATUS_PROCESS status = {};
    // A stopped service, or one without a process, has nothing to end.
    if (!ReadStatus(status) || status.dwCurrentState == SERVICE_STOPPED || status.dwProcessId == 0)
        return;
    KernelHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, status.dwProcessId));
    if (!process)
        return;
    TerminateProcess(process.Get(), 1);
    // The wait lets the process exit before the destructor deletes the service.
    WaitForSingleObject(process.Get(), StartTimeoutMilliseconds);
}
