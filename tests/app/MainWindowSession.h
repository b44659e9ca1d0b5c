#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ResourceIds.h"
#include "app/ServiceListColumns.h"
#include "tests/support/UiDriver.h"

// A test that runs the program and works on its main window and list.
class MainWindowSession : public ::testing::Test {
protected:
    static constexpr DWORD StartLimit = 90000;
    static constexpr DWORD ActionLimit = 5000;

    // Starts the program and waits for its main window; false (with the
    // test failed) when it does not come up.
    bool Open(const std::wstring& programPath = StagedProgramPath()) {
        if (!program.Start(programPath)) {
            ADD_FAILURE() << "the program did not start";
            return false;
        }
        main = program.WaitForMainWindow(StartLimit);
        if (!main) {
            ADD_FAILURE() << "no main window";
            return false;
        }
        list =
            std::make_unique<RemoteListView>(GetDlgItem(main, IDC_SERVICE_LIST), program.Process());
        return true;
    }

    // The row whose Program Name is this text, or -1.
    int RowOf(const std::wstring& displayName) const {
        const std::vector<ListRow> rows = list->ReadRows();
        for (std::size_t row = 0; row < rows.size(); ++row)
            if (rows[row].texts[ProgramNameColumn] == displayName)
                return static_cast<int>(row);
        return -1;
    }

    bool FilterChecked() const {
        return SendMessageW(GetDlgItem(main, IDC_HIDE_MICROSOFT), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }

    // Clicks "Hide all Microsoft services" when it is not in the wanted state;
    // true once the box shows that state.
    bool FilterOn(bool on) const {
        if (FilterChecked() != on)
            ClickButton(main, IDC_HIDE_MICROSOFT);
        return WaitUntil([&] { return FilterChecked() == on; }, ActionLimit);
    }

    std::wstring StartStopCaption() const { return WindowText(GetDlgItem(main, IDC_START_STOP)); }

    // The text of the next message box of the program, answered with
    // `answer`. A box that stays up after its answer fails the test, since
    // the next box could not be told from it.
    std::wstring AnswerNextMessage(int answer = IDOK, DWORD limit = ActionLimit) {
        HWND box = program.WaitForMessageBox(limit);
        if (!box)
            return L"(no message box)";
        const std::wstring text = MessageBoxText(box);
        AnswerMessageBox(box, answer);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }, ActionLimit));
        return text;
    }

    ProgramUnderTest program;
    HWND main = nullptr;
    std::unique_ptr<RemoteListView> list;
};
