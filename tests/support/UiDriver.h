#pragma once

// Drives the staged program from outside its process, the way a user would:
// starts it, finds its windows, reads and changes its service list, clicks its
// buttons and menu commands, sends keys, and reads and answers its message
// boxes. Every wait takes a time limit and answers whether it was met; nothing
// here waits without one.
//
// Typical use in a test:
//
//     ProgramUnderTest program;
//     ASSERT_TRUE(program.Start());                      // dist\ServiceManager.exe
//     HWND main = program.WaitForMainWindow(60000);      // visible, loading done
//     ASSERT_TRUE(main);
//     RemoteListView list(GetDlgItem(main, 1000), program.Process());
//     std::vector<ListRow> rows = list.ReadRows();
//     ClickButton(main, 1003);
//     HWND box = program.WaitForMessageBox(5000);
//     EXPECT_EQ(MessageBoxText(box), L"...");
//     AnswerMessageBox(box, IDOK);
//
// The program is ended when the ProgramUnderTest goes out of scope, whatever
// state it is in.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/ScopedHandle.h"

// The Windows form of a Unix path as the test prefix sees it: Z: followed by
// the path with backslashes.
std::wstring WindowsPathOfUnixPath(const std::string& unixPath);

// dist\ServiceManager.exe of the build that made the test.
std::wstring StagedProgramPath();

// Calls condition every few milliseconds until it answers true (true) or the
// time is up (false).
bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds);

// Top-level windows of a process, visible or not.
std::vector<HWND> TopLevelWindowsOf(DWORD processId);

// The first visible top-level window of the process whose class and caption
// match; a null class or caption matches any. Null when there is none.
HWND FindProcessWindow(DWORD processId, const wchar_t* className, const wchar_t* caption);

std::wstring WindowText(HWND window);
// Texts of the window's direct children, in their order.
std::vector<std::wstring> ChildTexts(HWND window);
std::wstring WindowClassName(HWND window);

// The window's rectangle, and a child's rectangle in its parent's client
// coordinates.
RECT WindowRect(HWND window);
RECT ClientRect(HWND window);
RECT ChildRectInParent(HWND child);

// Posted, not sent, so that a handler that opens a modal box does not block
// the caller: BM_CLICK on the dialog's control.
bool ClickButton(HWND dialog, int controlId);
// WM_COMMAND as a menu (context menu, accelerator-free) command.
bool PostMenuCommand(HWND window, int commandId);
// WM_SYSCOMMAND, e.g. the about box's 0x10 or SC_MINIMIZE.
bool PostSystemCommand(HWND window, WPARAM command);
// The key's press and release posted to the window that has the keyboard
// focus in the thread of the given window (or to that window itself when no
// focus is known), as the message loop would get them from the keyboard.
bool PressKey(HWND window, WORD virtualKey);
// The key typed on the keyboard through the input system, after making the
// window the foreground window. Keys that the system itself interprets on
// their way in (F1 becoming WM_HELP) need this rather than PressKey.
bool TypeKey(HWND window, WORD virtualKey);
// The key typed while a modifier (VK_CONTROL, VK_SHIFT, VK_MENU) is held down,
// through the input system like TypeKey, so that the program's key state
// shows the modifier as pressed.
bool TypeKeyWithModifier(HWND window, WORD modifier, WORD virtualKey);
// The window with the keyboard focus in the window's thread, or null.
HWND FocusedWindow(HWND window);
// A real mouse click through the input system at a point of the window's client area.
bool ClickMouseAt(HWND window, POINT clientPoint, bool rightButton);

// Message boxes: the text of the box's message (its static control 0xFFFF),
// its caption, and pressing one of its buttons (IDOK, IDYES, IDNO, ...).
std::wstring MessageBoxText(HWND box);
bool AnswerMessageBox(HWND box, int buttonId);

// One row of the service list as read from outside the process.
struct ListRow {
    std::wstring texts[4];
    bool checked = false;
    LPARAM data = 0;
    bool selected = false;
    bool focused = false;
};

// A list-view control of another process. Texts, item data and states are
// read through memory of that process, since pointers cannot cross process
// boundaries. Every call gives up after a few seconds when the program does
// not answer.
class RemoteListView {
public:
    RemoteListView(HWND list, HANDLE process);

    HWND Handle() const { return m_list; }
    int RowCount() const;
    std::wstring Text(int row, int column) const;
    ListRow ReadRow(int row) const;
    std::vector<ListRow> ReadRows() const;
    int SelectionMark() const;
    int ColumnWidth(int column) const;

    // Selects and focuses the row (and makes it the selection mark), as a
    // click on it would.
    bool SelectRow(int row) const;
    bool SetCheck(int row, bool checked) const;
    // Changes a cell's text, as the program itself does after a start or stop.
    bool SetText(int row, int column, const std::wstring& text) const;
    // -1 clears the mark.
    bool SetSelectionMark(int row) const;
    // Clicks the column's header item with the mouse.
    bool ClickHeader(int column) const;
    // The row's rectangle in the list's client coordinates.
    RECT RowRect(int row) const;

private:
    bool SetItemState(int row, UINT state, UINT mask) const;

    HWND m_list;
    HANDLE m_process;
};

// The staged program started in the test's prefix, ended (terminated when it
// is still running) when this object goes out of scope.
class ProgramUnderTest {
public:
    ProgramUnderTest() = default;
    ~ProgramUnderTest();
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    // Starts the program file (the staged one by default).
    bool Start(const std::wstring& programPath = StagedProgramPath());

    HANDLE Process() const { return m_process.Get(); }
    DWORD ProcessId() const { return m_processId; }
    // True when the program ended within the time limit; its exit code is
    // stored when asked for.
    bool WaitForExit(DWORD milliseconds, DWORD* exitCode = nullptr) const;
    bool IsRunning() const;

    // "Loading Services..." while it is shown.
    HWND WaitForLoadingDialog(DWORD milliseconds) const;
    // The main window "Talvo Service Manager" once it is visible and the
    // loading dialog is gone.
    HWND WaitForMainWindow(DWORD milliseconds) const;
    // A visible dialog-class (#32770) window of the program with this caption
    // other than the windows given; null when none appears within the limit.
    HWND WaitForDialog(const wchar_t* caption, DWORD milliseconds,
                       const std::vector<HWND>& except = {}) const;
    // A message box of the program (caption: the program's name).
    HWND WaitForMessageBox(DWORD milliseconds) const;

    // Ends the program: the process is terminated and waited for.
    void Terminate();

private:
    KernelHandle m_process;
    DWORD m_processId = 0;
};
