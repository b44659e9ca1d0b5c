/*
 * Tests StopActiveDependents and RequestStopAndWait against RecordingServiceManager, a scripted
 * ServiceManagerCalls that logs each call as text so tests can compare the exact sequence. Each
 * scripted dependent gets a handle derived from its position and a queue of states. Its stop
 * answer and each query take the next state from that queue, with STOPPED once the queue is empty.
 * A parameterised test breaks the second of three dependents at open, stop or query. It checks
 * that the run ends there, the handle is closed and the third dependent is never opened.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control/ServiceStop.h"
#include "control/StopRequest.h"
#include "tests/control/DependentsAnswer.h"

namespace {

// Stands in for the service control manager, whose dependents enumeration the
// platform here does not implement. It records every call in order.
class RecordingServiceManager final : public ServiceManagerCalls {
public:
    struct Dependent {
        std::wstring name;
        // States reported by the stop request, then by each query.
        std::vector<DWORD> states;
        // Clearing these makes Open return null, or Control or QueryStatus return FALSE, for this
        // dependent.
        bool opens = true;
        bool stops = true;
        bool queries = true;
        // Reported by every stop answer and query of this dependent.
        DWORD waitHint = 10;
    };

    std::vector<Dependent> dependents;
    // ERROR_MORE_DATA means no failure; any other value makes enumeration fail with it as the last
    // error, but only while the dependents list is non-empty.
    DWORD enumerationError = ERROR_MORE_DATA;
    std::vector<std::wstring> calls;
    std::vector<DWORD> openAccess;
    // Opens minus closes; Close decrements without checking, so 0 at the end means each handle
    // opened was closed once.
    int openHandles = 0;

    BOOL EnumerateDependents(SC_HANDLE, DWORD state, ENUM_SERVICE_STATUSW* services,
                             DWORD bufferSize, DWORD* bytesNeeded,
                             DWORD* servicesReturned) override {
        calls.push_back(state == SERVICE_ACTIVE ? L"enumerate active" : L"enumerate other");
        // An empty list always succeeds, so the no-dependents test reaches the answer path
        // whatever enumerationError holds.
        if (!dependents.empty() && enumerationError != ERROR_MORE_DATA) {
            SetLastError(enumerationError);
            return FALSE;
        }
        std::vector<std::wstring> names;
        for (const Dependent& dependent : dependents)
            names.push_back(dependent.name);
        return AnswerDependents(names, services, bufferSize, bytesNeeded, servicesReturned);
    }

    SC_HANDLE Open(SC_HANDLE, const wchar_t* serviceName, DWORD access) override {
        // Logged before the lookup, so a failed open still appears in `calls` and `openAccess`.
        calls.push_back(L"open " + std::wstring(serviceName));
        openAccess.push_back(access);
        Dependent* dependent = Find(serviceName);
        // An unknown name behaves like a failed open: null and no change to openHandles.
        if (!dependent || !dependent->opens)
            return nullptr;
        ++openHandles;
        return HandleOf(*dependent);
    }

    BOOL Control(SC_HANDLE service, DWORD control, SERVICE_STATUS* status) override {
        Dependent& dependent = Of(service);
        calls.push_back(L"stop " + dependent.name);
        // Any control other than STOP fails, but only after the call has been logged.
        if (control != SERVICE_CONTROL_STOP || !dependent.stops)
            return FALSE;
        *status = {};
        status->dwCurrentState = NextState(dependent);
        status->dwWaitHint = dependent.waitHint;
        return TRUE;
    }

    BOOL QueryStatus(SC_HANDLE service, SERVICE_STATUS_PROCESS* status) override {
        Dependent& dependent = Of(service);
        calls.push_back(L"query " + dependent.name);
        if (!dependent.queries)
            return FALSE;
        *status = {};
        status->dwCurrentState = NextState(dependent);
        status->dwWaitHint = dependent.waitHint;
        return TRUE;
    }

    BOOL Close(SC_HANDLE service) override {
        calls.push_back(L"close " + Of(service).name);
        --openHandles;
        return TRUE;
    }

private:
    static DWORD NextState(Dependent& dependent) {
        // An empty queue answers STOPPED, so a dependent scripted with {} stops at its stop
        // request and is never queried.
        if (dependent.states.empty())
            return SERVICE_STOPPED;
        const DWORD state = dependent.states.front();
        dependent.states.erase(dependent.states.begin());
        return state;
    }

    Dependent* Find(const wchar_t* name) {
        for (Dependent& dependent : dependents) {
            if (dependent.name == name)
                return &dependent;
        }
        return nullptr;
    }

    // Handles are one past the dependent's position, never null.
    SC_HANDLE HandleOf(const Dependent& dependent) const {
        return reinterpret_cast<SC_HANDLE>(&dependent - dependents.data() + 1);
    }
    // Reverses HandleOf by subtracting the 1 again, e.g. handle 2 is dependents[1]; it does no
    // bounds check.
    Dependent& Of(SC_HANDLE handle) { return dependents[reinterpret_cast<size_t>(handle) - 1]; }
};

// RecordingServiceManager ignores the handles it is given in EnumerateDependents and Open, so any
// distinct non-null values serve.
SC_HANDLE const Manager = reinterpret_cast<SC_HANDLE>(0x100);
SC_HANDLE const Service = reinterpret_cast<SC_HANDLE>(0x200);

TEST(StopActiveDependents, SucceedsAtOnceWhenThereAreNoActiveDependents) {
    RecordingServiceManager manager;
    EXPECT_TRUE(StopActiveDependents(manager, Manager, Service));
    // No dependents: one enumeration, then success without opening anything.
    EXPECT_EQ(manager.calls, std::vector<std::wstring>{L"enumerate active"});
}

TEST(StopActiveDependents, FailsWhenTheEnumerationFailsForAnotherReason) {
    RecordingServiceManager manager;
    // One dependent so that enumeration takes the error path; a single logged enumeration shows
    // there is no retry.
    manager.dependents = {{L"A", {}}};
    manager.enumerationError = ERROR_ACCESS_DENIED;
    EXPECT_FALSE(StopActiveDependents(manager, Manager, Service));
    EXPECT_EQ(manager.calls, std::vector<std::wstring>{L"enumerate active"});
}

TEST(StopActiveDependents, StopsEachDependentInTurnAndWaitsForIt) {
    RecordingServiceManager manager;
    manager.dependents = {
        {L"First", {SERVICE_STOP_PENDING, SERVICE_STOP_PENDING, SERVICE_STOPPED}},
        {L"Second", {SERVICE_STOPPED}},
        {L"Third", {SERVICE_STOP_PENDING, SERVICE_STOPPED}},
    };
    EXPECT_TRUE(StopActiveDependents(manager, Manager, Service));
    // First's queue {PENDING, PENDING, STOPPED} gives its stop answer PENDING, then queries
    // PENDING and STOPPED, so it is queried twice; Second's {STOPPED} ends at the stop answer and
    // is not queried at all.
    const std::vector<std::wstring> expected = {
        L"enumerate active", L"enumerate active", L"open First",  L"stop First",  L"query First",
        L"query First",      L"close First",      L"open Second", L"stop Second", L"close Second",
        L"open Third",       L"stop Third",       L"query Third", L"close Third",
    };
    EXPECT_EQ(manager.calls, expected);
    // All three opens ask for stop and query rights together.
    EXPECT_EQ(manager.openAccess, std::vector<DWORD>(3, SERVICE_STOP | SERVICE_QUERY_STATUS));
    EXPECT_EQ(manager.openHandles, 0);
}

struct FailureCase {
    const char* what;
    // Changes the second dependent so that one step of its handling fails.
    void (*breakSecond)(RecordingServiceManager::Dependent&);
    // The calls expected at the very end of the log, in order.
    std::vector<std::wstring> lastCalls;
};

// Lets gtest print a parameter by its `what` text instead of its raw bytes.
void PrintTo(const FailureCase& failure, std::ostream* out) {
    *out << failure.what;
}

class StopActiveDependentsFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(StopActiveDependentsFailure, StopsAtTheFailingDependentAndClosesItsHandle) {
    RecordingServiceManager manager;
    // Second's one PENDING state forces a query after its stop, so the "query" case can reach the
    // failing query.
    manager.dependents = {{L"First", {}}, {L"Second", {SERVICE_STOP_PENDING}}, {L"Third", {}}};
    GetParam().breakSecond(manager.dependents[1]);
    EXPECT_FALSE(StopActiveDependents(manager, Manager, Service));
    const std::vector<std::wstring>& last = GetParam().lastCalls;
    // Asserted first so that subtracting last.size() from end() cannot move before begin().
    ASSERT_GE(manager.calls.size(), last.size());
    EXPECT_EQ(std::vector<std::wstring>(manager.calls.end() - last.size(), manager.calls.end()),
              last);
    EXPECT_EQ(manager.openHandles, 0);
    // The first dependent was stopped and stays so; the third is never touched.
    EXPECT_NE(std::find(manager.calls.begin(), manager.calls.end(), L"close First"),
              manager.calls.end());
    EXPECT_EQ(std::find(manager.calls.begin(), manager.calls.end(), L"open Third"),
              manager.calls.end());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StopActiveDependentsFailure,
    testing::Values(FailureCase{"open",
                                [](RecordingServiceManager::Dependent& d) { d.opens = false; },
                                {L"close First", L"open Second"}},
                    FailureCase{"stop",
                                [](RecordingServiceManager::Dependent& d) { d.stops = false; },
                                {L"open Second", L"stop Second", L"close Second"}},
                    FailureCase{"query",
                                [](RecordingServiceManager::Dependent& d) { d.queries = false; },
                                {L"stop Second", L"query Second", L"close Second"}}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.what); });

} // namespace

struct StopRequestRun {
    RecordingServiceManager* manager;
    SC_HANDLE service;
    DWORD startTime;
    // Starts true, so the EXPECT_FALSE below only passes if the thread wrote the result.
    bool stopped;
};

DWORD WINAPI RunStopRequest(void* parameter) {
    auto* run = static_cast<StopRequestRun*>(parameter);
    SERVICE_STATUS_PROCESS status{};
    // The final status is discarded; only the success result is kept.
    run->stopped = RequestStopAndWait(*run->manager, run->service, status, run->startTime);
    return 0;
}

// A service that reports a wait hint of days must not hold the window past
// the time-out: the last sleep ends when the time-out is reached.
TEST(RequestStopAndWait, NoSleepOutlastsTheTimeout) {
    RecordingServiceManager manager;
    // One hundred pending states keep the service from stopping within the time-out.
    manager.dependents = {{L"Stuck", std::vector<DWORD>(100, SERVICE_STOP_PENDING)}};
    manager.dependents[0].waitHint = 0xFFFFFFF0;
    // Opened through the scripted manager so that Control and QueryStatus can map the handle back
    // to "Stuck".
    const SC_HANDLE stuck = manager.Open(Manager, L"Stuck", SERVICE_STOP);
    // Backdating the start by StopTimeoutMilliseconds - 200 leaves about 200 ms of the time-out;
    // unsigned wrap-around in the subtraction cancels out when elapsed time is computed the same
    // way.
    StopRequestRun run{&manager, stuck, GetTickCount() - (StopTimeoutMilliseconds - 200), true};
    HANDLE thread = CreateThread(nullptr, 0, RunStopRequest, &run, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    // If the sleep followed the wait hint, this ten-second wait would expire; the thread is then
    // terminated so the test can end.
    const DWORD waited = WaitForSingleObject(thread, 10000);
    if (waited != WAIT_OBJECT_0)
        TerminateThread(thread, 1);
    CloseHandle(thread);
    // Asserted only after the thread handle is closed, so a failure does not leave it open.
    ASSERT_EQ(waited, WAIT_OBJECT_0);
    EXPECT_FALSE(run.stopped);
}
