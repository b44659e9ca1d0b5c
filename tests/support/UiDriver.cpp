/*
 * Drives another process's user interface from a test: it starts the program, finds its top-level
 * windows by process id, class and caption, and reads or changes them through sends with a
 * timeout, posted messages, or synthesized input. List-view messages that carry pointers use
 * RemoteBuffer: an LVITEMW and its text space are allocated in the target process, written there,
 * passed by their remote address, and read back after the send. ProgramUnderTest owns the process
 * handle, and its Wait methods poll through WaitUntil every 20 ms until a deadline. Start ends any
 * process it started earlier before it launches a new one.
 */
#include "tests/support/UiDriver.h"

#include <commctrl.h>

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

// Sent messages to the program give up after this long, so that a program
// that hangs fails the test instead of stopping it.
constexpr UINT SendLimit = 5000;

constexpr const wchar_t* MainWindowCaption = L"Talvo Service Manager";
constexpr const wchar_t* LoadingCaption = L"Loading Services...";
constexpr const wchar_t* MessageBoxCaption = L"ServiceManager";
// #32770 is the class of system dialog boxes. The main window, the loading dialog and message
// boxes are all told apart by exact caption.
constexpr const wchar_t* DialogClass = L"#32770";

// Counted in characters, so the remote text space is sizeof(LVITEMW) plus 66000 bytes. The list
// view cuts longer text to fit.
constexpr std::size_t RemoteTextLength = 33000;

// Memory in another process, freed with this object.
class RemoteBuffer {
public:
    // The process handle is borrowed, not owned, and must stay open while the buffer lives. A
    // failed VirtualAllocEx leaves the address null, and operator bool reports that.
    RemoteBuffer(HANDLE process, std::size_t size)
        : m_process(process), m_address(VirtualAllocEx(process, nullptr, size,
                                                       MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}
    ~RemoteBuffer() {
        if (m_address)
            VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    explicit operator bool() const { return m_address != nullptr; }
    // The address belongs to the other process. It is only passed in messages or to Read and
    // Write, never dereferenced here.
    BYTE* Address(std::size_t offset = 0) const { return static_cast<BYTE*>(m_address) + offset; }
    bool Write(std::size_t offset, const void* data, std::size_t size) const {
        SIZE_T written = 0;
        return WriteProcessMemory(m_process, Address(offset), data, size, &written) &&
               written == size;
    }
    bool Read(std::size_t offset, void* data, std::size_t size) const {
        SIZE_T read = 0;
        return ReadProcessMemory(m_process, Address(offset), data, size, &read) && read == size;
    }

private:
    HANDLE m_process;
    void* m_address;
};

// SMTO_ABORTIFHUNG returns at once when the target looks hung. A timeout or a failure returns
// false and leaves *result untouched.
bool SendBounded(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, SendLimit, &answer))
        return false;
    if (result)
        *result = static_cast<LRESULT>(answer);
    return true;
}

// A failed send and a genuine zero answer look the same to the caller.
LRESULT SendOrZero(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    LRESULT result = 0;
    return SendBounded(window, message, wParam, lParam, &result) ? result : 0;
}

struct WindowSearch {
    DWORD processId;
    std::vector<HWND> windows;
};

// EnumWindows reaches only top-level windows. Returning TRUE keeps the enumeration going after a
// match.
BOOL CALLBACK CollectProcessWindow(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId)
        search->windows.push_back(window);
    return TRUE;
}

// A null class name or caption matches anything. Invisible windows never match.
bool Matches(HWND window, const wchar_t* className, const wchar_t* caption) {
    return IsWindowVisible(window) && (!className || WindowClassName(window) == className) &&
           (!caption || WindowText(window) == caption);
}

} // namespace

// Each byte is widened on its own, so only ASCII paths come out right. For example, "/opt/a"
// becomes "Z:\opt\a".
std::wstring WindowsPathOfUnixPath(const std::string& unixPath) {
    std::wstring path = L"Z:";
    for (char unit : unixPath)
        path += unit == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(unit));
    return path;
}

std::wstring StagedProgramPath() {
    return WindowsPathOfUnixPath(UI_DRIVER_DIST_DIR "/ServiceManager.exe");
}

// The condition is checked before the deadline, so with 0 ms it still runs once. The loop sleeps
// 20 ms between checks.
bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds) {
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    for (;;) {
        if (condition())
            return true;
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(20);
    }
}

// Windows come back in EnumWindows order, and FindProcessWindow returns the first match in that
// order.
std::vector<HWND> TopLevelWindowsOf(DWORD processId) {
    WindowSearch search{processId, {}};
    EnumWindows(&CollectProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.windows;
}

HWND FindProcessWindow(DWORD processId, const wchar_t* className, const wchar_t* caption) {
    for (HWND window : TopLevelWindowsOf(processId))
        if (Matches(window, className, caption))
            return window;
    return nullptr;
}

// One extra character is kept for the terminator, and the string is then cut to the count
// WM_GETTEXT copied. A failed send gives an empty string, the same as a window with no text.
std::wstring WindowText(HWND window) {
    LRESULT length = 0;
    if (!SendBounded(window, WM_GETTEXTLENGTH, 0, 0, &length))
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    LRESULT copied = 0;
    if (!SendBounded(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                     &copied))
        return {};
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

// Only direct children are read, in the order GetWindow walks them.
std::vector<std::wstring> ChildTexts(HWND window) {
    std::vector<std::wstring> texts;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        texts.push_back(WindowText(child));
    return texts;
}

std::wstring WindowClassName(HWND window) {
    wchar_t name[256] = {};
    const int length = GetClassNameW(window, name, 256);
    // GetClassNameW returns 0 on failure, which gives an empty name.
    return std::wstring(name, length > 0 ? length : 0);
}

RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

RECT ClientRect(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

RECT ChildRectInParent(HWND child) {
    RECT rect = WindowRect(child);
    // The RECT is treated as two POINTs and converted from screen coordinates to the parent's
    // client coordinates.
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool ClickButton(HWND dialog, int controlId) {
    HWND button = GetDlgItem(dialog, controlId);
    // Posting returns before the click is handled, so a modal dialog opened by the button cannot
    // block the test.
    return button && PostMessageW(button, BM_CLICK, 0, 0);
}

bool PostMenuCommand(HWND window, int commandId) {
    return PostMessageW(window, WM_COMMAND, MAKEWPARAM(commandId, 0), 0) != FALSE;
}

bool PostSystemCommand(HWND window, WPARAM command) {
    return PostMessageW(window, WM_SYSCOMMAND, command, 0) != FALSE;
}

// Gives the focus window of the GUI thread that owns the window, or null when the thread
// information cannot be read.
HWND FocusedWindow(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info))
        return nullptr;
    return info.hwndFocus;
}

bool PressKey(HWND window, WORD virtualKey) {
    HWND target = FocusedWindow(window);
    if (!target)
        target = window;
    const UINT scanCode = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    // Repeat count 1 sits in the low word and the scan code in bits 16 to 23. The key-up value
    // adds the previous-state bit (30) and the transition bit (31). For a scan code of 0x1C, down
    // is 0x001C0001 and up is 0xC01C0001.
    const LPARAM down = 1 | (static_cast<LPARAM>(scanCode) << 16);
    const LPARAM up = down | (1LL << 30) | (1LL << 31);
    return PostMessageW(target, WM_KEYDOWN, virtualKey, down) &&
           PostMessageW(target, WM_KEYUP, virtualKey, up);
}

// Real input goes to the foreground window, so the window is brought forward first; the call gives
// up if it is not in front within SendLimit.
bool TypeKey(HWND window, WORD virtualKey) {
    SetForegroundWindow(window);
    if (!WaitUntil([&] { return GetForegroundWindow() == window; }, SendLimit))
        return false;
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = inputs[1].ki.wVk = virtualKey;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    return SendInput(2, inputs, sizeof(INPUT)) == 2;
}

bool TypeKeyWithModifier(HWND window, WORD modifier, WORD virtualKey) {
    SetForegroundWindow(window);
    if (!WaitUntil([&] { return GetForegroundWindow() == window; }, SendLimit))
        return false;
    INPUT inputs[4] = {};
    for (INPUT& input : inputs)
        input.type = INPUT_KEYBOARD;
    // The events run in this order: modifier down, key down, key up, modifier up.
    inputs[0].ki.wVk = inputs[3].ki.wVk = modifier;
    inputs[1].ki.wVk = inputs[2].ki.wVk = virtualKey;
    inputs[2].ki.dwFlags = inputs[3].ki.dwFlags = KEYEVENTF_KEYUP;
    return SendInput(4, inputs, sizeof(INPUT)) == 4;
}

// The mouse events carry no coordinates, so they click wherever the cursor is, and the cursor is
// moved there first.
bool ClickMouseAt(HWND window, POINT clientPoint, bool rightButton) {
    POINT screen = clientPoint;
    ClientToScreen(window, &screen);
    if (!SetCursorPos(screen.x, screen.y))
        return false;
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = rightButton ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = rightButton ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    return SendInput(2, inputs, sizeof(INPUT)) == 2;
}

std::wstring MessageBoxText(HWND box) {
    HWND text = GetDlgItem(box, 0xFFFF);
    return text ? WindowText(text) : std::wstring();
}

// Sends the same WM_COMMAND a button click would send, with BN_CLICKED and the button's handle. A
// missing button gives an lParam of 0.
bool AnswerMessageBox(HWND box, int buttonId) {
    return PostMessageW(box, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(box, buttonId))) != FALSE;
}

RemoteListView::RemoteListView(HWND list, HANDLE process) : m_list(list), m_process(process) {}

// Returns -1 when the send fails.
int RemoteListView::RowCount() const {
    LRESULT count = -1;
    return SendBounded(m_list, LVM_GETITEMCOUNT, 0, 0, &count) ? static_cast<int>(count) : -1;
}

// The LVITEMW sits at offset 0 with its pszText pointing to the text space right after it.
// LVM_GETITEMTEXTW returns the number of characters copied: five characters means 10 bytes are
// read back. Zero gives an empty string, the same as a failure.
std::wstring RemoteListView::Text(int row, int column) const {
    const std::size_t textOffset = sizeof(LVITEMW);
    RemoteBuffer buffer(m_process, textOffset + RemoteTextLength * sizeof(wchar_t));
    if (!buffer)
        return {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = reinterpret_cast<wchar_t*>(buffer.Address(textOffset));
    item.cchTextMax = static_cast<int>(RemoteTextLength);
    LRESULT length = 0;
    if (!buffer.Write(0, &item, sizeof(item)) ||
        !SendBounded(m_list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(buffer.Address()),
                     &length) ||
        length <= 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    if (!buffer.Read(textOffset, text.data(), text.size() * sizeof(wchar_t)))
        return {};
    return text;
}

// Bits 12 to 15 of the state hold the state-image index, where 1 means unchecked and 2 means
// checked. For example, state 0x2000 gives index 2, which counts as checked. If any step fails,
// data and the flags keep their ListRow defaults.
ListRow RemoteListView::ReadRow(int row) const {
    ListRow result;
    for (std::size_t column = 0; column < std::size(result.texts); ++column)
        result.texts[column] = Text(row, static_cast<int>(column));
    RemoteBuffer buffer(m_process, sizeof(LVITEMW));
    LVITEMW item{};
    item.mask = LVIF_PARAM | LVIF_STATE;
    item.iItem = row;
    item.stateMask = LVIS_STATEIMAGEMASK | LVIS_SELECTED | LVIS_FOCUSED;
    LRESULT found = 0;
    if (buffer && buffer.Write(0, &item, sizeof(item)) &&
        SendBounded(m_list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(buffer.Address()), &found) &&
        found && buffer.Read(0, &item, sizeof(item))) {
        result.data = item.lParam;
        result.checked = ((item.state & LVIS_STATEIMAGEMASK) >> 12) > 1;
        result.selected = (item.state & LVIS_SELECTED) != 0;
        result.focused = (item.state & LVIS_FOCUSED) != 0;
    }
    return result;
}

// A failed count of -1 gives no rows.
std::vector<ListRow> RemoteListView::ReadRows() const {
    std::vector<ListRow> rows;
    const int count = RowCount();
    for (int row = 0; row < count; ++row)
        rows.push_back(ReadRow(row));
    return rows;
}

int RemoteListView::SelectionMark() const {
    LRESULT mark = -1;
    return SendBounded(m_list, LVM_GETSELECTIONMARK, 0, 0, &mark) ? static_cast<int>(mark) : -1;
}

int RemoteListView::ColumnWidth(int column) const {
    return static_cast<int>(SendOrZero(m_list, LVM_GETCOLUMNWIDTH, column));
}

// Only state and stateMask are filled in, which is all LVM_SETITEMSTATE reads. Success requires a
// nonzero answer.
bool RemoteListView::SetItemState(int row, UINT state, UINT mask) const {
    RemoteBuffer buffer(m_process, sizeof(LVITEMW));
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    LRESULT done = 0;
    return buffer && buffer.Write(0, &item, sizeof(item)) &&
           SendBounded(m_list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(buffer.Address()),
                       &done) &&
           done;
}

// The item is selected and focused first; the selection mark is set only if that worked.
bool RemoteListView::SelectRow(int row) const {
    LRESULT previous = 0;
    return SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED) &&
           SendBounded(m_list, LVM_SETSELECTIONMARK, 0, row, &previous);
}

bool RemoteListView::SetCheck(int row, bool checked) const {
    // Uses the same indexes ReadRow decodes: 2 for checked, 1 for unchecked.
    return SetItemState(row, INDEXTOSTATEIMAGEMASK(checked ? 2 : 1), LVIS_STATEIMAGEMASK);
}

// The text is copied together with its terminator into the space after the item.
bool RemoteListView::SetText(int row, int column, const std::wstring& text) const {
    const std::size_t textOffset = sizeof(LVITEMW);
    RemoteBuffer buffer(m_process, textOffset + (text.size() + 1) * sizeof(wchar_t));
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = reinterpret_cast<wchar_t*>(buffer.Address(textOffset));
    LRESULT done = 0;
    return buffer && buffer.Write(0, &item, sizeof(item)) &&
           buffer.Write(textOffset, text.c_str(), (text.size() + 1) * sizeof(wchar_t)) &&
           SendBounded(m_list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(buffer.Address()),
                       &done) &&
           done;
}

bool RemoteListView::SetSelectionMark(int row) const {
    // The previous mark returned by the send is discarded.
    return SendBounded(m_list, LVM_SETSELECTIONMARK, 0, row, nullptr);
}

// The header's item rectangle is in the header's client coordinates. Its centre is clicked with
// real mouse input, so the program sees a genuine click.
bool RemoteListView::ClickHeader(int column) const {
    HWND header = reinterpret_cast<HWND>(SendOrZero(m_list, LVM_GETHEADER));
    if (!header)
        return false;
    RemoteBuffer buffer(m_process, sizeof(RECT));
    LRESULT found = 0;
    RECT rect{};
    if (!buffer ||
        !SendBounded(header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(buffer.Address()),
                     &found) ||
        !found || !buffer.Read(0, &rect, sizeof(rect)))
        return false;
    return ClickMouseAt(header, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2},
                        false);
}

RECT RemoteListView::RowRect(int row) const {
    RemoteBuffer buffer(m_process, sizeof(RECT));
    RECT rect{};
    // Before the send, rect.left tells LVM_GETITEMRECT which part of the row to measure. Any
    // failure gives an empty RECT.
    rect.left = LVIR_BOUNDS;
    LRESULT found = 0;
    if (!buffer || !buffer.Write(0, &rect, sizeof(rect)) ||
        !SendBounded(m_list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(buffer.Address()),
                     &found) ||
        !found || !buffer.Read(0, &rect, sizeof(rect)))
        return RECT{};
    return rect;
}

ProgramUnderTest::~ProgramUnderTest() {
    Terminate();
}

// The quoted path is also the command line, which must be writable, so data() is used. The thread
// handle is closed when Start returns. The WaitForInputIdle result is ignored.
bool ProgramUnderTest::Start(const std::wstring& programPath) {
    Terminate();
    std::wstring commandLine = L"\"" + programPath + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION information{};
    if (!CreateProcessW(programPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &information))
        return false;
    KernelHandle thread(information.hThread);
    m_process.Reset(information.hProcess);
    m_processId = information.dwProcessId;
    WaitForInputIdle(information.hProcess, 10000);
    return true;
}

// Returns false when no process is held or it has not ended in time. exitCode is filled in only
// after it has ended.
bool ProgramUnderTest::WaitForExit(DWORD milliseconds, DWORD* exitCode) const {
    if (!m_process || WaitForSingleObject(m_process.Get(), milliseconds) != WAIT_OBJECT_0)
        return false;
    if (exitCode)
        GetExitCodeProcess(m_process.Get(), exitCode);
    return true;
}

bool ProgramUnderTest::IsRunning() const {
    return m_process && WaitForSingleObject(m_process.Get(), 0) == WAIT_TIMEOUT;
}

HWND ProgramUnderTest::WaitForLoadingDialog(DWORD milliseconds) const {
    return WaitForDialog(LoadingCaption, milliseconds);
}

HWND ProgramUnderTest::WaitForMainWindow(DWORD milliseconds) const {
    HWND main = nullptr;
    const bool shown = WaitUntil(
        [&] {
            main = FindProcessWindow(m_processId, DialogClass, MainWindowCaption);
            // The main window counts as shown only once the loading dialog is gone.
            return main && !FindProcessWindow(m_processId, DialogClass, LoadingCaption);
        },
        milliseconds);
    return shown ? main : nullptr;
}

// except lets a caller skip dialogs it has already seen and wait for a new one.
HWND ProgramUnderTest::WaitForDialog(const wchar_t* caption, DWORD milliseconds,
                                     const std::vector<HWND>& except) const {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND window : TopLevelWindowsOf(m_processId)) {
                const bool excluded =
                    std::find(except.begin(), except.end(), window) != except.end();
                if (!excluded && Matches(window, DialogClass, caption)) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        milliseconds);
    return found;
}

HWND ProgramUnderTest::WaitForMessageBox(DWORD milliseconds) const {
    return WaitForDialog(MessageBoxCaption, milliseconds);
}

// A running process is killed with exit code 1 and waited on for up to 10 s. The handle and id are
// cleared either way.
void ProgramUnderTest::Terminate() {
    if (m_process && IsRunning()) {
        TerminateProcess(m_process.Get(), 1);
        WaitForSingleObject(m_process.Get(), 10000);
    }
    m_process.Reset();
    m_processId = 0;
}
