// "Dependencies..." for a chain of three services of the real service
// manager: the one in the middle needs the first and is needed by the last.
#include <gtest/gtest.h>

#include <windows.h>

#include <utility>
#include <vector>

#include "tests/app/MainWindowSession.h"
#include "tests/app/ServiceFixture.h"
#include "tests/control/TestServiceInstance.h"

namespace {

// How long the Dependencies dialog may take to appear, in milliseconds.
constexpr DWORD DialogLimit = 10000;

using Listed = std::vector<std::pair<std::wstring, std::wstring>>;

class DependenciesWindowTest : public MainWindowSession {
protected:
    // Opens the dialog for the service's row and reads both of its lists.
    bool ReadDependencies(const std::wstring& name, Listed& needed, Listed& needing) {
        const int row = RowOf(L"Test " + name);
        if (row < 0 || !list->SelectRow(row))
            return false;
        // Posted, because the dialog is modal and a sent command would not return while the dialog
        // is open.
        PostMenuCommand(main, IDM_DEPENDENCIES);
        HWND dialog = program.WaitForDialog(L"Dependencies", DialogLimit);
        if (!dialog)
            return false;
        needed = Read(GetDlgItem(dialog, IDC_NEEDED_SERVICES));
        needing = Read(GetDlgItem(dialog, IDC_NEEDING_SERVICES));
        EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_DEPENDENCIES_SERVICE)), L"Test " + name);
        // Waits until the dialog is gone, so the next call cannot find this dialog again.
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return WaitUntil([&] { return !IsWindow(dialog); }, ActionLimit);
    }

    // Reads the name and the state columns of a list view in the program's process, one pair per
    // row, from the top.
    Listed Read(HWND control) const {
        const RemoteListView dependencies(control, program.Process());
        Listed rows;
        for (int row = 0; row < dependencies.RowCount(); ++row)
            rows.emplace_back(dependencies.Text(row, 0), dependencies.Text(row, 1));
        return rows;
    }
};

TEST_F(DependenciesWindowTest, AChainOfThreeShowsEachSideWithItsState) {
    // The chain is built from first to last: middle needs first, and last needs middle. Only first
    // and middle are started, so last is listed as Stopped.
    TestServiceInstance first(L"TalvoChainFirst", L"stop-at-once");
    TestServiceInstance middle(L"TalvoChainMiddle", L"stop-at-once", {L"TalvoChainFirst"});
    TestServiceInstance last(L"TalvoChainLast", L"stop-at-once", {L"TalvoChainMiddle"});
    ASSERT_TRUE(last.IsRegistered());
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(middle.Start());
    ASSERT_TRUE(Open());

    Listed needed;
    Listed needing;
    ASSERT_TRUE(ReadDependencies(L"TalvoChainMiddle", needed, needing));
    EXPECT_EQ(needed, (Listed{{L"Test TalvoChainFirst", L"Running"}}));
    EXPECT_EQ(needing, (Listed{{L"Test TalvoChainLast", L"Stopped"}}));

    ASSERT_TRUE(ReadDependencies(L"TalvoChainFirst", needed, needing));
    EXPECT_EQ(needed, Listed{});
    EXPECT_EQ(needing, (Listed{{L"Test TalvoChainMiddle", L"Running"}}));

    ASSERT_TRUE(ReadDependencies(L"TalvoChainLast", needed, needing));
    EXPECT_EQ(needed, (Listed{{L"Test TalvoChainMiddle", L"Running"}}));
    EXPECT_EQ(needing, Listed{});
}

bool SetServiceValue(const wchar_t* service, const wchar_t* name, DWORD type,
                     const std::wstring& data) {
    const std::wstring key = std::wstring(L"SYSTEM\\CurrentControlSet\\Services\\") + service;
    // The size counts the NUL that c_str() adds, so for multi-string data that already ends in a
    // NUL the stored value ends in two NULs.
    return RegSetKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), name, type, data.c_str(),
                           static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))) ==
           ERROR_SUCCESS;
}

// Services written into the registry only: the manager does not know them,
// so their state is unknown, but the group ties them together.
TEST_F(DependenciesWindowTest, AGroupNeededIsListedByItsMembers) {
    const std::wstring program = FixtureProgramPath(FixturePublisher::Talvo);
    ASSERT_TRUE(AddFixtureService({L"TalvoGroupMember", L"Test TalvoGroupMember", program}));
    ASSERT_TRUE(AddFixtureService({L"TalvoGroupUser", L"Test TalvoGroupUser", program}));
    ASSERT_TRUE(SetServiceValue(L"TalvoGroupMember", L"Group", REG_SZ, L"Talvo Group"));
    // A multi-string: the name, its NUL, and the closing NUL that c_str() adds.
    ASSERT_TRUE(SetServiceValue(L"TalvoGroupUser", L"DependOnGroup", REG_MULTI_SZ,
                                std::wstring(L"Talvo Group") + L'\0'));
    ASSERT_TRUE(Open());

    Listed needed;
    Listed needing;
    ASSERT_TRUE(ReadDependencies(L"TalvoGroupUser", needed, needing));
    // The user depends on the group, and the member belongs to that group, so the member is what
    // the user needs.
    EXPECT_EQ(needed, (Listed{{L"Test TalvoGroupMember", L"Unknown"}}));
    EXPECT_EQ(needing, Listed{});
    ASSERT_TRUE(ReadDependencies(L"TalvoGroupMember", needed, needing));
    EXPECT_EQ(needed, Listed{});
    EXPECT_EQ(needing, (Listed{{L"Test TalvoGroupUser", L"Unknown"}}));
}

} // namespace
