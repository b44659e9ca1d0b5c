// Message maps and the window wrapper on real windows of this process.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Window.h"

namespace {

// No handler returns this value, so an answer of 7 shows the message reached CountingProc.
constexpr LRESULT DefaultAnswer = 7;
constexpr UINT NestedMessage = WM_APP + 1;
// Global because CountingProc is a plain window procedure. The tests reset it before counting.
int defaultCalls = 0;

// The procedure the wrapper falls back to: counts and answers a mark.
LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only these messages are counted and answered with the mark. All others go to DefWindowProcW
    // uncounted.
    if (message == WM_COMMAND || message == WM_NOTIFY || message == NestedMessage ||
        message == WM_SIZE) {
        ++defaultCalls;
        return DefaultAnswer;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class TestWindow : public CWnd {
public:
    std::vector<std::string> calls;
    UINT lastSizeType = 0;
    int lastWidth = 0, lastHeight = 0;
    std::vector<UINT> seenMessages;

protected:
    void OnFirst() { calls.push_back("first"); }
    void OnClicked() { calls.push_back("clicked"); }
    void OnThrowing() { throw std::runtime_error("escapes the handler"); }
    // The value written to result becomes the answer to WM_NOTIFY, which the test checks as 42.
    void OnListNotify(NMHDR*, LRESULT* result) {
        calls.push_back("notify");
        *result = 42;
    }
    void OnSize(UINT type, int cx, int cy) {
        lastSizeType = type;
        lastWidth = cx;
        lastHeight = cy;
    }
    // Records the current message before and after a nested command when depth is positive. It
    // then passes the message on, so CountingProc answers DefaultAnswer.
    LRESULT OnNested(WPARAM depth, LPARAM) {
        seenMessages.push_back(GetCurrentMessage()->message);
        if (depth > 0)
            SendMessage(WM_COMMAND, MAKEWPARAM(100, 0));
        seenMessages.push_back(GetCurrentMessage()->message);
        return Default();
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestWindow, CWnd)
ON_COMMAND(100, OnFirst)
ON_BN_CLICKED(101, OnClicked)
ON_COMMAND(102, OnThrowing)
ON_NOTIFY(NM_CLICK, 200, OnListNotify)
ON_WM_SIZE()
ON_MESSAGE(NestedMessage, OnNested)
END_MESSAGE_MAP()

class DerivedWindow : public TestWindow {
protected:
    void OnOverride() { calls.push_back("derived"); }
    DECLARE_MESSAGE_MAP()
};

// Overrides command 100 only. Command 101 is still found in TestWindow's map.
BEGIN_MESSAGE_MAP(DerivedWindow, TestWindow)
ON_COMMAND(100, OnOverride)
END_MESSAGE_MAP()

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = CountingProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"FrameworkTestWindow";
        // Later tests register again and fail because the class already exists, which leaves the
        // first registration in use.
        RegisterClassW(&windowClass);
        m_window = CreateWindowW(L"FrameworkTestWindow", L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(m_window);
        // Counts from messages sent while the window was created are dropped.
        defaultCalls = 0;
    }
    void TearDown() override {
        // One test destroys the window itself.
        if (IsWindow(m_window))
            DestroyWindow(m_window);
    }

    LRESULT Command(int id, int code = 0) {
        // The notification code goes in the high word and the id in the low word.
        return SendMessageW(m_window, WM_COMMAND, MAKEWPARAM(id, code), 0);
    }

    HWND m_window = nullptr;
};

TEST_F(WindowTest, CommandsReachTheirHandlersAndOthersTheDefaultProcedure) {
    TestWindow object;
    ASSERT_TRUE(object.SubclassWindow(m_window));
    EXPECT_EQ(CWnd::FromHandlePermanent(m_window), &object);

    struct Case {
        int id, code;
        const char* handler;
    } cases[] = {{100, 0, "first"},
                 {101, BN_CLICKED, "clicked"},
                 {101, BN_SETFOCUS, nullptr},
                 {103, 0, nullptr}};
    for (const Case& c : cases) {
        object.calls.clear();
        defaultCalls = 0;
        const LRESULT answer = Command(c.id, c.code);
        if (c.handler) {
            EXPECT_EQ(object.calls, std::vector<std::string>{c.handler}) << c.id;
            EXPECT_EQ(defaultCalls, 0);
        } else {
            EXPECT_TRUE(object.calls.empty()) << c.id;
            EXPECT_EQ(answer, DefaultAnswer);
            EXPECT_EQ(defaultCalls, 1);
        }
    }
}

TEST_F(WindowTest, NotificationsMatchCodeAndSenderAndAnswerTheHandlersResult) {
    TestWindow object;
    ASSERT_TRUE(object.SubclassWindow(m_window));
    NMHDR header{nullptr, 200, static_cast<UINT>(NM_CLICK)};
    // Both the code and the sender id must match. 200 with NM_CLICK reaches the handler, while 201
    // or NM_DBLCLK do not.
    EXPECT_EQ(SendMessageW(m_window, WM_NOTIFY, 200, reinterpret_cast<LPARAM>(&header)), 42);
    header.idFrom = 201;
    EXPECT_EQ(SendMessageW(m_window, WM_NOTIFY, 201, reinterpret_cast<LPARAM>(&header)),
              DefaultAnswer);
    header.idFrom = 200;
    header.code = static_cast<UINT>(NM_DBLCLK);
    EXPECT_EQ(SendMessageW(m_window, WM_NOTIFY, 200, reinterpret_cast<LPARAM>(&header)),
              DefaultAnswer);
    EXPECT_EQ(object.calls, std::vector<std::string>{"notify"});
}

TEST_F(WindowTest, ANotificationWithoutItsHeaderGoesToTheDefaultProcedure) {
    TestWindow object;
    ASSERT_TRUE(object.SubclassWindow(m_window));
    defaultCalls = 0;
    // An lParam of 0 carries no NMHDR, so no handler is called.
    EXPECT_EQ(SendMessageW(m_window, WM_NOTIFY, 200, 0), DefaultAnswer);
    EXPECT_EQ(defaultCalls, 1);
    EXPECT_TRUE(object.calls.empty());
}

TEST_F(WindowTest, SizeCrackerGivesTypeAndClientSize) {
    TestWindow object;
    ASSERT_TRUE(object.SubclassWindow(m_window));
    // MAKELPARAM puts the width in the low word and the height in the high word.
    SendMessageW(m_window, WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(640, 480));
    EXPECT_EQ(object.lastSizeType, static_cast<UINT>(SIZE_MAXIMIZED));
    EXPECT_EQ(object.lastWidth, 640);
    EXPECT_EQ(object.lastHeight, 480);
}

TEST_F(WindowTest, DerivedEntriesComeBeforeTheBaseClassOnes) {
    DerivedWindow object;
    ASSERT_TRUE(object.SubclassWindow(m_window));
    Command(100);
    Command(101, BN_CLICKED);
    // Command 100 finds the derived entry first, and 101 still reaches the base entry.
    EXPECT_EQ(object.calls, (std::vector<std::string>{"derived", "clicked"}));
}

TEST_F(WindowTest, AnExceptionFromAHandlerBecomesTheDefaultAnswer) {
    TestWindow object;
    ASSERT_TRUE(object.SubclassWindow(m_window));
    // The handler's exception is absorbed, and the message then goes to CountingProc.
    EXPECT_EQ(Command(102), DefaultAnswer);
    EXPECT_EQ(defaultCalls, 1);
    // The window goes on working.
    Command(100);
    EXPECT_EQ(object.calls, std::vector<std::string>{"first"});
}

TEST_F(WindowTest, CurrentMessageFollowsNestingAndIsRestored) {
    TestWindow object;
    ASSERT_TRUE(object.SubclassWindow(m_window));
    // Depth 1 makes OnNested send command 100 while NestedMessage is being handled.
    EXPECT_EQ(SendMessageW(m_window, NestedMessage, 1, 0), DefaultAnswer);
    // The outer message is the current one again after the nested command.
    EXPECT_EQ(object.seenMessages, (std::vector<UINT>{NestedMessage, NestedMessage}));
    EXPECT_EQ(object.calls, std::vector<std::string>{"first"});
}

TEST_F(WindowTest, AWindowIsAttachedOnceAndLetGoWhenDestroyed) {
    TestWindow object;
    TestWindow other;
    ASSERT_TRUE(object.SubclassWindow(m_window));
    // A window already attached rejects a second wrapper, and rejects the same wrapper a second
    // time.
    EXPECT_FALSE(other.SubclassWindow(m_window));
    EXPECT_FALSE(object.SubclassWindow(m_window));
    DestroyWindow(m_window);
    // Destroying the window detaches the wrapper, and FromHandlePermanent no longer finds it.
    EXPECT_EQ(object.GetSafeHwnd(), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(m_window), nullptr);
}

TEST_F(WindowTest, UnsubclassingPutsTheOldProcedureBack) {
    {
        // Leaving the scope destroys the wrapper, which must put CountingProc back.
        TestWindow object;
        ASSERT_TRUE(object.SubclassWindow(m_window));
    }
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_window, GWLP_WNDPROC)), &CountingProc);
    // Command 100 now reaches CountingProc instead of OnFirst.
    EXPECT_EQ(Command(100), DefaultAnswer);
}

} // namespace
