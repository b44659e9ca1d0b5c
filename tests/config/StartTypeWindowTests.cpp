// The context menu's "Start type" commands on services that the real service
// control manager knows, read back from the manager and from the registry.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "tests/app/MainWindowSession.h"
#include "tests/control/TestServiceInstance.h"

namespace {

// The trailing backslash lets a service name be appended directly.
constexpr wchar_t ServicesKey[] = L"SYSTEM\\CurrentControlSet\\Services\\";

std::optional<DWORD> RegistryNumber(const std::wstring& serviceName, const wchar_t* valueName) {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, (ServicesKey + serviceName).c_str(), valueName,
                     RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

// The start type as the service control manager holds it, or 0xFFFFFFFF.
DWORD ManagerStartType(const std::wstring& serviceName) {
    // SC_MANAGER_CONNECT is enough to open a single service, and SERVICE_QUERY_CONFIG is enough to
    // read its configuration.
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    SC_HANDLE service =
        manager ? OpenServiceW(manager, serviceName.c_str(), SERVICE_QUERY_CONFIG) : nullptr;
    DWORD startType = 0xFFFFFFFF;
    // A fixed 8192-byte buffer with no second try: if QueryServiceConfigW needs more, the call
    // fails and the function returns 0xFFFFFFFF.
    std::vector<BYTE> buffer(8192);
    DWORD needed = 0;
    if (service &&
        QueryServiceConfigW(service, reinterpret_cast<QUERY_SERVICE_CONFIGW*>(buffer.data()),
                            static_cast<DWORD>(buffer.size()), &needed))
        startType = reinterpret_cast<QUERY_SERVICE_CONFIGW*>(buffer.data())->dwStartType;
    // The service handle is closed before the manager handle it was opened through.
    if (service)
        CloseServiceHandle(service);
    if (manager)
        CloseServiceHandle(manager);
    return startType;
}

class StartTypeWindowTest : public MainWindowSession {
protected:
    // Finds the row by its display name, "Test " + name. Returns -1 when the row is missing or
    // cannot be selected.
    int SelectService(const std::wstring& name) {
        const int row = RowOf(L"Test " + name);
        return row >= 0 && list->SelectRow(row) ? row : -1;
    }

    // Sent rather than posted, for a command that shows no message box: the
    // call returns once the handler has run.
    bool RunMenuCommand(int command) {
        DWORD_PTR answer = 0;
        return SendMessageTimeoutW(main, WM_COMMAND, MAKEWPARAM(command, 0), 0, SMTO_NORMAL,
                                   ActionLimit, &answer) != 0;
    }

    // The check box is ticked for any start type except disabled. The call waits for the row to
    // match or for ActionLimit to pass.
    bool WaitForCheck(int row, bool checked) {
        return WaitUntil([&] { return list->ReadRow(row).checked == checked; }, ActionLimit);
    }
};

// One menu choice and what it must leave behind: the Start value and, when set, the
// DelayedAutostart value.
struct StartTypeCase {
    int command;
    DWORD start;
    std::optional<DWORD> delayed;
};

TEST_F(StartTypeWindowTest, EachChoiceReachesTheManagerAndTheRegistry) {
    TestServiceInstance service(L"TalvoStartTypes", L"stop-at-once");
    ASSERT_TRUE(service.IsRegistered());
    ASSERT_TRUE(Open());
    const int row = SelectService(service.Name());
    ASSERT_GE(row, 0);
    // The order matters. Automatic comes right after delayed to show DelayedAutostart cleared to
    // 0. Delayed comes right before disabled so that PreviousStart ends up as 2.
    const StartTypeCase cases[] = {
        {IDM_START_TYPE_DELAYED, SERVICE_AUTO_START, 1},
        {IDM_START_TYPE_AUTOMATIC, SERVICE_AUTO_START, 0},
        {IDM_START_TYPE_MANUAL, SERVICE_DEMAND_START, std::nullopt},
        {IDM_START_TYPE_DELAYED, SERVICE_AUTO_START, 1},
        {IDM_START_TYPE_DISABLED, SERVICE_DISABLED, std::nullopt},
    };
    for (const StartTypeCase& choice : cases) {
        SCOPED_TRACE(choice.command);
        ASSERT_TRUE(RunMenuCommand(choice.command));
        EXPECT_EQ(RegistryNumber(service.Name(), L"Start"), choice.start);
        // The start type read from the manager must equal the registry's Start value, so both
        // places show the choice.
        EXPECT_EQ(ManagerStartType(service.Name()), choice.start);
        if (choice.delayed) {
            EXPECT_EQ(RegistryNumber(service.Name(), L"DelayedAutostart"), choice.delayed);
        }
        EXPECT_TRUE(WaitForCheck(row, choice.start != SERVICE_DISABLED));
    }
    // Disabled kept the automatic, delayed start it replaced for a later tick.
    EXPECT_EQ(RegistryNumber(service.Name(), L"PreviousStart"), std::optional<DWORD>(2));
}

// The service starts with Start 3, because that is what the first disable keeps in PreviousStart.
TEST_F(StartTypeWindowTest, DisabledKeepsThePreviousStartForTheBoxToRestore) {
    TestServiceInstance service(L"TalvoStartRestore", L"stop-at-once");
    ASSERT_TRUE(service.IsRegistered());
    ASSERT_TRUE(Open());
    const int row = SelectService(service.Name());
    ASSERT_GE(row, 0);
    ASSERT_TRUE(RunMenuCommand(IDM_START_TYPE_DISABLED));
    EXPECT_EQ(RegistryNumber(service.Name(), L"Start"), std::optional<DWORD>(SERVICE_DISABLED));
    EXPECT_EQ(RegistryNumber(service.Name(), L"PreviousStart"), std::optional<DWORD>(3));
    EXPECT_TRUE(WaitForCheck(row, false));
    // Disabled again must not record the disabled type as the one to restore.
    ASSERT_TRUE(RunMenuCommand(IDM_START_TYPE_DISABLED));
    EXPECT_EQ(RegistryNumber(service.Name(), L"PreviousStart"), std::optional<DWORD>(3));
    // Ticking the box and pressing OK restores Start 3 from PreviousStart and deletes
    // PreviousStart.
    ASSERT_TRUE(list->SetCheck(row, true));
    ClickButton(main, IDOK);
    EXPECT_EQ(AnswerNextMessage(), L"Settings Applied");
    EXPECT_EQ(RegistryNumber(service.Name(), L"Start"), std::optional<DWORD>(3));
    EXPECT_EQ(RegistryNumber(service.Name(), L"PreviousStart"), std::nullopt);
}

TEST_F(StartTypeWindowTest, AChoiceSettlesAPendingChangeOfTheBox) {
    TestServiceInstance service(L"TalvoStartPending", L"stop-at-once");
    ASSERT_TRUE(service.IsRegistered());
    ASSERT_TRUE(Open());
    const int row = SelectService(service.Name());
    ASSERT_GE(row, 0);
    // Clearing the box only marks a change that is waiting for OK. Choosing Automatic then writes
    // Start 2 and ticks the row again, so OK finds nothing to apply.
    ASSERT_TRUE(list->SetCheck(row, false));
    ASSERT_TRUE(RunMenuCommand(IDM_START_TYPE_AUTOMATIC));
    EXPECT_TRUE(WaitForCheck(row, true));
    ClickButton(main, IDOK);
    EXPECT_EQ(AnswerNextMessage(), L"You did not make any change");
    EXPECT_EQ(RegistryNumber(service.Name(), L"Start"), std::optional<DWORD>(2));
}

TEST_F(StartTypeWindowTest, AServiceRemovedAfterTheScanChangesNothingShown) {
    auto service = std::make_unique<TestServiceInstance>(L"TalvoStartGone", L"stop-at-once");
    ASSERT_TRUE(service->IsRegistered());
    ASSERT_TRUE(Open());
    const int row = SelectService(L"TalvoStartGone");
    ASSERT_GE(row, 0);
    ASSERT_TRUE(list->SetCheck(row, false));
    // The service is removed only now, after the window has listed it.
    service.reset();
    // Posted rather than sent, because this command shows a message box, and a sent message would
    // not return until the box was answered.
    PostMenuCommand(main, IDM_START_TYPE_MANUAL);
    EXPECT_EQ(AnswerNextMessage(), L"Unable to change the start type.");
    // The failed command leaves the row's check box as the test set it.
    EXPECT_FALSE(list->ReadRow(row).checked);
}

} // namespace
