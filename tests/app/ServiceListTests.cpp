// The service list's fill on its own: handed over from the scan's worker
// thread in one message, and with no table at all.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>

#include "app/ServiceList.h"
#include "catalog/ScanServices.h"
#include "catalog/ServiceEntry.h"
#include "framework/ListView.h"
#include "framework/ScopedHandle.h"

namespace {

// The time limit, in milliseconds, for the worker's fill to end while messages are pumped.
constexpr DWORD FillLimit = 10000;

// What reached the list and its parent, which stands in for the main dialog:
// it fills its list when handed the fill, as the dialog does.
struct Observed {
    int fillMessages = 0;
    int rowsInsertedDuringFill = 0;
    int rowsInsertedOtherwise = 0;
    // ParentProc sets this while its FillServiceList call runs, so ListProc counts each insert
    // toward the right total.
    bool inFill = false;
};
// A global, because the window procedures have no other route to the test's state. SetUp resets
// it.
Observed observed;

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != FillServiceListMessage)
        return DefWindowProcW(window, message, wParam, lParam);
    ++observed.fillMessages;
    observed.inFill = true;
    // wParam carries the fill's flag and lParam the list window. The fill then runs on the thread
    // that owns the parent.
    FillServiceList(reinterpret_cast<HWND>(lParam), wParam != 0);
    observed.inFill = false;
    return 0;
}

LRESULT CALLBACK ListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR) {
    if (message == LVM_INSERTITEMW)
        ++(observed.inFill ? observed.rowsInsertedDuringFill : observed.rowsInsertedOtherwise);
    return DefSubclassProc(window, message, wParam, lParam);
}

class ServiceListTest : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&controls);
        WNDCLASSW parentClass{};
        parentClass.lpfnWndProc = ParentProc;
        parentClass.hInstance = GetModuleHandleW(nullptr);
        parentClass.lpszClassName = L"ServiceListTestParent";
        // A second registration fails because the class already exists. The result is ignored, so
        // later tests reuse the class.
        RegisterClassW(&parentClass);
        m_parent = CreateWindowExW(0, L"ServiceListTestParent", L"", WS_OVERLAPPEDWINDOW, 0, 0, 600,
                                   400, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(m_parent, nullptr);
        m_list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0,
                                 500, 300, m_parent, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(m_list, nullptr);
        const ListView list(m_list);
        for (int column = 0; column < 4; ++column)
            list.InsertColumn(column, L"", 100);
        list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        // Subclass id 1 must match the one passed to RemoveWindowSubclass in TearDown.
        ASSERT_TRUE(SetWindowSubclass(m_list, ListProc, 1, 0));
        // The counters are reset only after the windows exist, so nothing done during setup is
        // counted.
        observed = {};
    }

    void TearDown() override {
        RemoveWindowSubclass(m_list, ListProc, 1);
        DestroyWindow(m_parent);
        // Freeing the table after each test makes the next test start without one.
        FreeServiceTable();
    }

    // Keeps this thread's messages going, as the loading dialog's modal loop
    // does, until the worker has ended; false if it does not end in time.
    static bool PumpUntilEnded(HANDLE worker) {
        const DWORD start = GetTickCount();
        // Unsigned subtraction keeps the elapsed time correct even when GetTickCount wraps around.
        while (GetTickCount() - start < FillLimit) {
            // Returns after at most 100 ms, or sooner when the worker ends or input arrives for
            // this thread. Draining and dispatching the queue lets the worker's request to the
            // parent be handled here.
            const DWORD waited = MsgWaitForMultipleObjects(1, &worker, FALSE, 100, QS_ALLINPUT);
            if (waited == WAIT_OBJECT_0)
                return true;
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
        }
        return false;
    }

    HWND m_parent = nullptr;
    HWND m_list = nullptr;
};

void SetRecord(int index, const wchar_t* displayName, int startEnabled) {
    ServiceEntry& entry = ServiceTable[index];
    // _wcsdup gives each record its own heap copy of the text.
    entry.displayName = _wcsdup(displayName);
    entry.publisher = _wcsdup(L"Talvo Software");
    entry.location = _wcsdup(L"C:\\Program Files\\Talvo\\service.exe");
    entry.startEnabled = startEnabled;
}

DWORD WINAPI FillFromWorker(LPVOID list) {
    FillServiceList(static_cast<HWND>(list), false);
    return 0;
}

TEST_F(ServiceListTest, FillAskedForOnAnotherThreadGoesToTheListsThreadInOneMessage) {
    AllocateServiceTable();
    ASSERT_NE(ServiceTable, nullptr);
    SetRecord(0, L"First", 1);
    SetRecord(1, L"Second", 0);
    SetRecord(2, L"Third", 1);
    // The end marker at index 3 ends the table after three records.
    ServiceTable[3].endMarker = 1;

    // The worker asks for the fill from a thread that does not own the list. All three inserts
    // must then happen inside one FillServiceListMessage that the parent handles.
    KernelHandle worker(CreateThread(nullptr, 0, &FillFromWorker, m_list, 0, nullptr));
    ASSERT_TRUE(worker);
    ASSERT_TRUE(PumpUntilEnded(worker.Get()));

    EXPECT_EQ(observed.fillMessages, 1);
    EXPECT_EQ(observed.rowsInsertedDuringFill, 3);
    EXPECT_EQ(observed.rowsInsertedOtherwise, 0);
    const ListView list(m_list);
    ASSERT_EQ(list.GetItemCount(), 3);
    const wchar_t* names[] = {L"First", L"Second", L"Third"};
    const bool checked[] = {true, false, true};
    for (int row = 0; row < 3; ++row) {
        wchar_t text[32] = {};
        list.GetItemText(row, 0, text, 32);
        EXPECT_STREQ(text, names[row]);
        // Each row's item data must be its index in the table.
        EXPECT_EQ(list.GetItemData(row), row);
        EXPECT_EQ(list.GetCheck(row), checked[row]) << "row " << row;
    }
}

TEST_F(ServiceListTest, WithoutATableTheScanReadsNothingAndTheListIsEmpty) {
    const ListView list(m_list);
    // A leftover row is added first, so an empty list afterwards shows that the scan cleared it.
    ASSERT_EQ(list.InsertItem(0, L"Left from before"), 0);
    FreeServiceTable();
    ASSERT_EQ(ServiceTable, nullptr);

    ScanServices(m_list);

    EXPECT_EQ(ServiceTable, nullptr);
    EXPECT_EQ(list.GetItemCount(), 0);
}

} // namespace
