// A genuine Windows service for the tests: it runs under the service control
// manager like any other, and its arguments choose how it answers a stop.
//
//   talvo_test_service.exe <name> stop-at-once
//   talvo_test_service.exe <name> stop-after <milliseconds>
//   talvo_test_service.exe <name> never-stops
//   talvo_test_service.exe <name> exits-after <milliseconds>
//
// The name must be the one the service was registered under.
#include <windows.h>

#include <cwchar>
#include <cwctype>
#include <string>

namespace {

enum class StopBehaviour { AtOnce, AfterDelay, Never, ExitsOnItsOwn };

struct Settings {
    std::wstring name;
    StopBehaviour behaviour = StopBehaviour::AtOnce;
    DWORD delayMilliseconds = 0;
};

Settings settings;
SERVICE_STATUS_HANDLE statusHandle = nullptr;
HANDLE stopRequested = nullptr;
DWORD checkPoint = 0;

// While the service waits in its stop, this is the wait hint it reports.
constexpr DWORD NeverStopsWaitHint = 1000;
// How long the process stays after its dispatcher has returned.
constexpr DWORD AnswerDeliveryMilliseconds = 300;

void ReportStatus(DWORD state, DWORD waitHint) {
    SERVICE_STATUS status = {};
    status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    status.dwCurrentState = state;
    status.dwControlsAccepted = state == SERVICE_RUNNING ? SERVICE_ACCEPT_STOP : 0;
    status.dwWin32ExitCode = NO_ERROR;
    status.dwCheckPoint = state == SERVICE_STOP_PENDING ? ++checkPoint : 0;
    status.dwWaitHint = waitHint;
    SetServiceStatus(statusHandle, &status);
}

DWORD WINAPI ControlHandler(DWORD control, DWORD, void*, void*) {
    if (control == SERVICE_CONTROL_INTERROGATE)
        return NO_ERROR;
    if (control != SERVICE_CONTROL_STOP)
        return ERROR_CALL_NOT_IMPLEMENTED;
    // The answer to the stop request is whatever is reported here, before the
    // handler returns.
    switch (settings.behaviour) {
    case StopBehaviour::AtOnce:
        ReportStatus(SERVICE_STOPPED, 0);
        break;
    case StopBehaviour::AfterDelay:
        ReportStatus(SERVICE_STOP_PENDING, settings.delayMilliseconds);
        break;
    case StopBehaviour::Never:
    case StopBehaviour::ExitsOnItsOwn:
        ReportStatus(SERVICE_STOP_PENDING, NeverStopsWaitHint);
        break;
    }
    SetEvent(stopRequested);
    return NO_ERROR;
}

void RunUntilStopped() {
    if (settings.behaviour == StopBehaviour::ExitsOnItsOwn) {
        WaitForSingleObject(stopRequested, settings.delayMilliseconds);
        ReportStatus(SERVICE_STOPPED, 0);
        return;
    }
    WaitForSingleObject(stopRequested, INFINITE);
    switch (settings.behaviour) {
    case StopBehaviour::AfterDelay:
        Sleep(settings.delayMilliseconds);
        ReportStatus(SERVICE_STOPPED, 0);
        break;
    case StopBehaviour::Never:
        // Keeps reporting progress so nothing could mistake it for a hang.
        for (;;) {
            Sleep(NeverStopsWaitHint);
            ReportStatus(SERVICE_STOP_PENDING, NeverStopsWaitHint);
        }
    default:
        break;
    }
}

void WINAPI ServiceMain(DWORD, wchar_t**) {
    statusHandle = RegisterServiceCtrlHandlerExW(settings.name.c_str(), ControlHandler, nullptr);
    if (!statusHandle)
        return;
    stopRequested = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!stopRequested) {
        ReportStatus(SERVICE_STOPPED, 0);
        return;
    }
    ReportStatus(SERVICE_RUNNING, 0);
    RunUntilStopped();
    CloseHandle(stopRequested);
}

bool ParseDelay(const wchar_t* text, DWORD& milliseconds) {
    if (!text || !std::iswdigit(text[0]))
        return false;
    wchar_t* end = nullptr;
    milliseconds = std::wcstoul(text, &end, 10);
    return *end == L'\0';
}

bool ParseArguments(int count, wchar_t** arguments) {
    if (count < 3)
        return false;
    settings.name = arguments[1];
    const std::wstring behaviour = arguments[2];
    const wchar_t* delay = count > 3 ? arguments[3] : nullptr;
    if (behaviour == L"stop-at-once")
        settings.behaviour = StopBehaviour::AtOnce;
    else if (behaviour == L"never-stops")
        settings.behaviour = StopBehaviour::Never;
    else if (behaviour == L"stop-after")
        settings.behaviour = StopBehaviour::AfterDelay;
    else if (behaviour == L"exits-after")
        settings.behaviour = StopBehaviour::ExitsOnItsOwn;
    else
        return false;
    if (settings.behaviour == StopBehaviour::AfterDelay ||
        settings.behaviour == StopBehaviour::ExitsOnItsOwn)
        return ParseDelay(delay, settings.delayMilliseconds);
    return true;
}

} // namespace

int wmain(int count, wchar_t** arguments) {
    if (!ParseArguments(count, arguments))
        return ERROR_INVALID_PARAMETER;
    SERVICE_TABLE_ENTRYW table[] = {{settings.name.data(), ServiceMain}, {nullptr, nullptr}};
    const int result = StartServiceCtrlDispatcherW(table) ? 0 : static_cast<int>(GetLastError());
    // Wine's dispatcher can return as soon as the service reports that it has
    // stopped, while the answer to the stop request that made it report so is
    // still on its way back; ending the process at once would cut that answer
    // off and make the caller's ControlService fail. The pause lets it arrive.
    Sleep(AnswerDeliveryMilliseconds);
    return result;
}
