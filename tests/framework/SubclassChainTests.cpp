// The framework's window objects share their windows' subclass chains with
// other parties (the skin objects), which attach and leave in any order.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Window.h"

namespace {

// A message number of the test's own: ClassProc answers it with 1, the framework object adds 10 to
// that through Default(), so a full pass through the chain returns 11.
constexpr UINT Probe = WM_APP + 7;
// Every procedure in the chain appends its name here, so the order of entries is the order in
// which a message went down the chain; Send and the destroy test clear it before they act.
std::vector<std::string> trail;

// The class procedure sits at the bottom of every chain: it answers Probe itself with 1 and hands
// everything else, including WM_NCDESTROY after logging it, to DefWindowProcW.
LRESULT CALLBACK ClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == Probe) {
        trail.push_back("class");
        return 1;
    }
    if (message == WM_NCDESTROY)
        trail.push_back("class-ncdestroy");
    return DefWindowProcW(window, message, wParam, lParam);
}

// Another party on the same window, like a skin object: its own procedure in
// the chain, leaving on WM_NCDESTROY.
LRESULT CALLBACK OtherPartyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR id, DWORD_PTR) {
    if (message == Probe)
        trail.push_back("other");
    if (message == WM_NCDESTROY) {
        trail.push_back("other-ncdestroy");
        // The party leaves while handling WM_NCDESTROY and still passes the message on, which is
        // why class-ncdestroy follows other-ncdestroy in the destroy test.
        RemoveWindowSubclass(window, &OtherPartyProc, id);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

class ProbeWindow : public CWnd {
protected:
    // Logs its turn, then Default() passes the message to whatever lies below the framework's
    // procedure; the +10 lets the test tell the framework's answer from the class's bare 1.
    LRESULT OnProbe(WPARAM, LPARAM) {
        trail.push_back("framework");
        return Default() + 10;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ProbeWindow, CWnd)
ON_MESSAGE(Probe, OnProbe)
END_MESSAGE_MAP()

class SubclassChainTest : public ::testing::Test {
protected:
    // The result of RegisterClassW is not checked, so a second SetUp on the same class can still
    // create a window; clearing the trail drops the class-ncdestroy left by an earlier window's
    // destruction.
    void SetUp() override {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = ClassProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"SubclassChainWindow";
        RegisterClassW(&windowClass);
        m_window = CreateWindowW(L"SubclassChainWindow", L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(m_window);
        trail.clear();
    }
    // The destroy test has already destroyed the window itself, so TearDown destroys it only if it
    // still exists.
    void TearDown() override {
        if (IsWindow(m_window))
            DestroyWindow(m_window);
    }

    // Attach and detach must name the same procedure and id 77, or RemoveWindowSubclass finds
    // nothing to remove and DetachOther returns false.
    bool AttachOther() { return SetWindowSubclass(m_window, &OtherPartyProc, 77, 0) != FALSE; }
    bool DetachOther() { return RemoveWindowSubclass(m_window, &OtherPartyProc, 77) != FALSE; }
    std::vector<std::string> Send() {
        trail.clear();
        SendMessageW(m_window, Probe, 0, 0);
        return trail;
    }

    HWND m_window = nullptr;
};

using Trail = std::vector<std::string>;

// One attach and leave order: whether the framework object attaches before the other party, and
// whether it leaves before it.
struct Order {
    const char* name;
    bool frameworkFirst; // attaches first
    bool frameworkLeavesFirst;
};

class SubclassOrderTest : public SubclassChainTest, public ::testing::WithParamInterface<Order> {};

// The party that attaches later runs first: framework first gives other, framework, class; other
// first gives framework, other, class. Whichever order they leave in, the remaining party must
// still reach the class procedure.
TEST_P(SubclassOrderTest, BothPartiesChainAndEitherLeavesTheOtherWorking) {
    const Order order = GetParam();
    ProbeWindow object;
    if (order.frameworkFirst) {
        ASSERT_TRUE(object.SubclassWindow(m_window));
        ASSERT_TRUE(AttachOther());
        EXPECT_EQ(Send(), (Trail{"other", "framework", "class"}));
    } else {
        ASSERT_TRUE(AttachOther());
        ASSERT_TRUE(object.SubclassWindow(m_window));
        EXPECT_EQ(Send(), (Trail{"framework", "other", "class"}));
    }
    EXPECT_EQ(CWnd::FromHandlePermanent(m_window), &object);
    // 1 from ClassProc plus 10 from OnProbe, so the probe went through the framework's handler and
    // down to the class.
    EXPECT_EQ(SendMessageW(m_window, Probe, 0, 0), 11);

    if (order.frameworkLeavesFirst) {
        EXPECT_EQ(object.UnsubclassWindow(), m_window);
        EXPECT_EQ(CWnd::FromHandlePermanent(m_window), nullptr);
        // The other party still reaches the class procedure after the framework has left, whether
        // it sat above or below it.
        EXPECT_EQ(Send(), (Trail{"other", "class"}));
        ASSERT_TRUE(DetachOther());
    } else {
        ASSERT_TRUE(DetachOther());
        EXPECT_EQ(Send(), (Trail{"framework", "class"}));
        EXPECT_EQ(object.UnsubclassWindow(), m_window);
    }
    EXPECT_EQ(Send(), Trail{"class"});
    // Once both have left, the window procedure is ClassProc again, so neither party left a
    // procedure of its own installed.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_window, GWLP_WNDPROC)), &ClassProc);
}

// The lambda names each instance after Order::name, so a failure shows which of the four orders
// broke.
INSTANTIATE_TEST_SUITE_P(Orders, SubclassOrderTest,
                         ::testing::Values(Order{"FrameworkFirstLeavesFirst", true, true},
                                           Order{"FrameworkFirstLeavesLast", true, false},
                                           Order{"OtherFirstFrameworkLeavesFirst", false, true},
                                           Order{"OtherFirstFrameworkLeavesLast", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first pass destroys the window, so the second pass calls SetUp again to create a fresh one.
TEST_F(SubclassChainTest, DestroyingTheWindowLetsEveryPartyGoInChainOrder) {
    for (bool frameworkFirst : {true, false}) {
        if (!IsWindow(m_window))
            SetUp();
        ProbeWindow object;
        if (frameworkFirst) {
            ASSERT_TRUE(object.SubclassWindow(m_window));
            ASSERT_TRUE(AttachOther());
        } else {
            ASSERT_TRUE(AttachOther());
            ASSERT_TRUE(object.SubclassWindow(m_window));
        }
        trail.clear();
        DestroyWindow(m_window);
        // The framework object has let go of its handle by the time DestroyWindow returns.
        EXPECT_EQ(object.GetSafeHwnd(), nullptr) << frameworkFirst;
        // The framework logs only Probe, so the trail holds the other party and then the class, in
        // both attach orders.
        EXPECT_EQ(trail, (Trail{"other-ncdestroy", "class-ncdestroy"})) << frameworkFirst;
    }
}

} // namespace
