// Dialogs from the test program's own templates, the application object and
// its message box.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>

#include "framework/Application.h"
#include "framework/DataExchange.h"
#include "framework/Dialog.h"
#include "framework/MessageBox.h"

namespace {

// Template and control ids of this test program's own dialog resources.
constexpr UINT TestTemplate = 300;
constexpr int EditId = 400;

class TestDialog : public CDialog {
public:
    explicit TestDialog(UINT templateId = TestTemplate) : CDialog(templateId) {}

    std::function<void(TestDialog&)> onInit;
    CWnd edit;
    CWnd missing;
    // Both flags start at the opposite of the expected outcome, so the test shows that
    // DoDataExchange actually set them.
    bool editBound = false;
    bool missingBound = true;

protected:
    void DoDataExchange(CDataExchange* exchange) override {
        editBound = DDX_Control(exchange, EditId, edit);
        // The template has no control with id 999.
        missingBound = DDX_Control(exchange, 999, missing);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // onInit runs after the base initialisation, where the test expects the controls to be
        // bound already.
        if (onInit)
            onInit(*this);
        return TRUE;
    }
};

TEST(DialogTest, OkAndCancelEndTheModalLoopWithTheirIds) {
    for (int id : {IDOK, IDCANCEL}) {
        TestDialog dialog;
        // The command is posted, not sent, so the modal loop handles it once DoModal is running.
        dialog.onInit = [id](TestDialog& self) {
            PostMessageW(self.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        };
        EXPECT_EQ(dialog.DoModal(), id);
        // After DoModal the dialog's window is gone.
        EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    }
}

TEST(DialogTest, DataExchangeBindsExistingControlsOnly) {
    TestDialog dialog;
    HWND editSeen = nullptr;
    HWND editItem = nullptr;
    dialog.onInit = [&](TestDialog& self) {
        editSeen = self.edit.GetSafeHwnd();
        editItem = self.GetDlgItem(EditId);
        // Ending from within initialisation still makes DoModal return the id.
        self.EndDialog(IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.editBound);
    EXPECT_FALSE(dialog.missingBound);
    EXPECT_NE(editItem, nullptr);
    EXPECT_EQ(editSeen, editItem);
    // The control went with the dialog, and the wrapper let go of it.
    EXPECT_EQ(dialog.edit.GetSafeHwnd(), nullptr);
}

TEST(DialogTest, AnExceptionFromInitialisationDoesNotEscapeTheDialog) {
    TestDialog dialog;
    dialog.onInit = [](TestDialog& self) {
        // The cancel is posted before the throw, so once the exception is absorbed the loop still
        // receives it and ends with IDCANCEL.
        PostMessageW(self.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        throw std::runtime_error("escapes OnInitDialog");
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST(DialogTest, AMissingTemplateAnswersMinusOne) {
    TestDialog dialog(999);
    EXPECT_EQ(dialog.DoModal(), -1);
}

class TestApplication : public CWinApp {
public:
    int starts = 0;
    int boxAnswer = 0;

protected:
    BOOL InitInstance() override {
        ++starts;
        boxAnswer = AppMessageBox(L"Framework test notice", MB_OK | MB_ICONINFORMATION);
        // Returning FALSE ends the run straight after the message box.
        return FALSE;
    }
};

TEST(ApplicationTest, StartsOnceAndCaptionsItsMessageBoxWithTheProgramName) {
    TestApplication application;
    std::atomic<bool> answered{false};
    // The box blocks InitInstance, so another thread answers it. It polls every 20 ms, up to 500
    // times, for a standard dialog titled with the program name whose text control matches, then
    // posts OK.
    std::thread answerer([&] {
        for (int tries = 0; tries < 500 && !answered; ++tries) {
            HWND box = FindWindowW(L"#32770", L"framework_tests");
            HWND text = box ? GetDlgItem(box, 0xFFFF) : nullptr;
            wchar_t message[64] = {};
            if (text && GetWindowTextW(text, message, 64) &&
                wcscmp(message, L"Framework test notice") == 0) {
                PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                answered = true;
            }
            Sleep(20);
        }
    });
    CWinApp::RunApplication(GetModuleHandleW(nullptr));
    // The second run must not start the application again.
    CWinApp::RunApplication(GetModuleHandleW(nullptr));
    // Stops the thread even when it never found the box.
    answered = true;
    answerer.join();
    EXPECT_EQ(application.starts, 1);
    EXPECT_EQ(application.boxAnswer, IDOK);
    EXPECT_STREQ(application.GetAppName(), L"framework_tests");
}

} // namespace
