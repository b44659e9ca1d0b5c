// The skin manager on live windows: loading and switching skins, which
// windows get which skin object, and windows of several threads.
#include <windows.h>
#include <commctrl.h>
#include <vssym32.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <iostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "skin/SkinManager.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinWindowClassTable.h"
#include "skin/objects/SkinObjectFrame.h"
#include "tests/skin/SkinMutator.h"
#include "tests/skin/SkinTestFiles.h"
#include "tests/skin/SkinnedWindows.h"

namespace {

// An absolute path to an .msstyles module used as the second skin; the tests always pair it with
// the INI name "Blue.ini", while the default skin takes an empty INI name.
const wchar_t* const LightStyle = L"C:\\windows\\resources\\themes\\light\\light.msstyles";

// The file name is appended directly to TestProgramFolder()'s result, with no separator added
// here.
std::wstring DefaultSkin() {
    return TestProgramFolder() + L"default.cjstyles";
}

// A manager of its own that records what it tells the skinned windows.
class RecordingManager : public CXTPSkinManager {
public:
    // One pair per call, in call order, as (wasEnabled, isEnabled).
    std::vector<std::pair<bool, bool>> notifications;
    // Records first and then forwards to the base, so the skinned windows are still told as they
    // would be without the recording.
    void NotifySkinChanged(bool wasEnabled, bool isEnabled) override {
        notifications.emplace_back(wasEnabled, isEnabled);
        CXTPSkinManager::NotifySkinChanged(wasEnabled, isEnabled);
    }
};

// Traces the three cases: a failure on a fresh manager reports {false, false}; a success reports
// {false, true}; a failure after a success reports {true, false}, so a failed apply turns off the
// skin that was in force.
TEST(SkinManagerTest, AMissingSkinFileFailsAndTellsTheWindowsNothingIsInForce) {
    RecordingManager manager;
    EXPECT_FALSE(manager.ApplySkinFile(TestProgramFolder() + L"missing.cjstyles", L""));
    EXPECT_FALSE(manager.IsEnabled());
    EXPECT_EQ(manager.GetSchema(), nullptr);
    // Even a failed apply notifies, exactly once.
    EXPECT_EQ(manager.notifications, (std::vector<std::pair<bool, bool>>{{false, false}}));
    ASSERT_TRUE(manager.ApplySkinFile(DefaultSkin(), L""));
    // The empty path fails, and this is the call that switches the working skin off.
    EXPECT_FALSE(manager.ApplySkinFile(L"", L""));
    EXPECT_EQ(manager.notifications,
              (std::vector<std::pair<bool, bool>>{{false, false}, {false, true}, {true, false}}));
}

// Class lookup ignores case, and IsSkinClass hands back its argument only when that argument is
// one of the manager's own classes.
TEST(SkinManagerTest, ThemeColoursAndClassesComeFromTheLoadedSkin) {
    CXTPSkinManager* manager = ManagerWithDefaultSkin();
    ASSERT_TRUE(manager->IsEnabled());
    CXTPSkinManagerClass* window = manager->FindThemeClass(L"window");
    ASSERT_TRUE(window);
    EXPECT_EQ(manager->FindThemeClass(L"WINDOW"), window);
    EXPECT_EQ(manager->IsSkinClass(window), window);
    // The address of a local pointer is a handle that cannot be any class, so null must come back.
    EXPECT_EQ(manager->IsSkinClass(reinterpret_cast<HANDLE>(&manager)), nullptr);
    EXPECT_EQ(manager->FindThemeClass(L"NoSuchClass"), nullptr);
    // NormalSlate's ActiveCaption (property 1603 is COLOR_ACTIVECAPTION).
    EXPECT_EQ(manager->GetThemeSysColor(1603), RGB(44, 62, 80));
    // 1600 and 1632 lie just outside the colour run that starts at 1601 and ends at 1631 in the
    // property table, so there is no colour and all ones come back.
    EXPECT_EQ(manager->GetThemeSysColor(1600), 0xFFFFFFFFu);
    EXPECT_EQ(manager->GetThemeSysColor(1632), 0xFFFFFFFFu);
}

// One row per class name: whether AttachNewWindow must produce an object, the kind name its class
// info must report, and whether it is attached without subclassing.
struct AttachCase {
    const wchar_t* className;
    bool object;
    const wchar_t* kind; // none: a plain frame, not from the table
    bool windowsForms;
};

// The rows show that tooltips_class32 is excluded only in that exact case while IME is excluded in
// both cases; and that any WindowsForms10 name is attached without subclassing, with BUTTON in the
// middle giving the Button kind and Window giving none.
TEST(SkinManagerTest, TheWindowClassDecidesTheSkinObject) {
    CXTPSkinManager* manager = ManagerWithDefaultSkin();
    const AttachCase cases[] = {
        {L"tooltips_class32", false, nullptr, false},
        {L"Tooltips_class32", true, nullptr, false},
        {L"IME", false, nullptr, false},
        {L"ime", false, nullptr, false},
        {L"WindowsForms10.BUTTON.app.0.141b42a_r6_ad1", true, L"Button", true},
        {L"WindowsForms10.Window.8.app.0.141b42a_r6_ad1", true, nullptr, true},
        {L"WindowsForms10", true, nullptr, true},
        {L"SysPager", false, nullptr, false},
        {L"button", true, L"Button", false},
        {L"SysListView32", true, L"ListView", false},
        {L"Internet Explorer_Server", false, nullptr, false},
        {L"OleMainThreadWndClass", false, nullptr, false},
        {L"AnyOtherClass", true, nullptr, false},
    };
    // With auto-apply off, creating the window attaches nothing by itself, as the first check in
    // the loop confirms. Each object therefore comes only from the explicit call that passes the
    // row's class name, not the window's real class. An ASSERT failing inside the loop returns
    // before auto-apply is turned back on.
    manager->SetAutoApplyNewWindows(false);
    for (const AttachCase& c : cases) {
        HWND window = CreatePlainWindow(WS_OVERLAPPEDWINDOW);
        ASSERT_TRUE(window);
        ASSERT_EQ(manager->FindSkinObject(window), nullptr);
        CXTPSkinObject* object = manager->AttachNewWindow(window, c.className, nullptr, false);
        EXPECT_EQ(object != nullptr, c.object) << c.className;
        EXPECT_EQ(manager->FindSkinObject(window), object) << c.className;
        if (object) {
            // Every object, whatever its kind, must be a frame object.
            EXPECT_TRUE(dynamic_cast<CXTPSkinObjectFrame*>(object)) << c.className;
            const CXTPSkinObjectClassInfo* kind = object->GetClassInfo();
            if (c.kind)
                EXPECT_TRUE(kind && std::wcscmp(kind->GetKindName(), c.kind) == 0) << c.className;
            else
                EXPECT_EQ(kind, nullptr) << c.className;
            EXPECT_EQ(object->IsAttachedWithoutSubclassing(), c.windowsForms) << c.className;
        }
        // For a subclassed window the object goes as soon as the window is destroyed, as the final
        // check in the loop shows.
        DestroyWindow(window);
        // A Windows Forms window is served through the default procedures
        // only, so its object leaves at the next skin change.
        if (c.windowsForms) {
            EXPECT_EQ(manager->FindSkinObject(window), object) << c.className;
            // A change that keeps the skin on is enough to drop the Windows Forms object, whose
            // window is already gone.
            manager->NotifySkinChanged(true, true);
        }
        EXPECT_EQ(manager->FindSkinObject(window), nullptr) << c.className;
    }
    manager->SetAutoApplyNewWindows(true);
}

// Goes through auto-apply with real windows. A tooltip made by the common controls gets no object,
// a plain top-level window is ordinary, and a #32770 popup with a caption is a dialog.
TEST(SkinManagerTest, RealWindowsOfExcludedClassesGetNoObjectAndDialogsAreMarked) {
    CXTPSkinManager* manager = ManagerWithDefaultSkin();
    // Registers the common-control classes, tooltips among them, so the TOOLTIPS_CLASSW window
    // below can be created.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    HWND tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, L"", WS_POPUP, 0, 0, 10, 10, nullptr,
                                   nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(tooltip);
    EXPECT_EQ(manager->FindSkinObject(tooltip), nullptr);
    DestroyWindow(tooltip);

    HWND plain = CreatePlainWindow(WS_OVERLAPPEDWINDOW);
    ASSERT_TRUE(plain);
    auto* frame = dynamic_cast<CXTPSkinObjectFrame*>(manager->FindSkinObject(plain));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetWindowKind(), FrameKindOrdinary);
    HWND dialog = CreateWindowExW(0, L"#32770", L"", WS_POPUP | WS_CAPTION, 0, 0, 100, 100, plain,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(dialog);
    auto* dialogFrame = dynamic_cast<CXTPSkinObjectFrame*>(manager->FindSkinObject(dialog));
    ASSERT_TRUE(dialogFrame);
    EXPECT_EQ(dialogFrame->GetWindowKind(), FrameKindDialog);

    // A page is a control-style child dialog of a page (or of a property
    // sheet); other dialogs are dialogs.
    auto kindOfChildDialog = [&](HWND parent, DWORD style) {
        HWND child = CreateWindowExW(0, L"#32770", L"", style, 0, 0, 50, 50, parent, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
        auto* childFrame = dynamic_cast<CXTPSkinObjectFrame*>(manager->FindSkinObject(child));
        const int kind = childFrame ? childFrame->GetWindowKind() : 0;
        DestroyWindow(child);
        return kind;
    };
    const DWORD pageStyle = WS_CHILD | DS_CONTROL;
    // While the parent is only a dialog, even a control-style child is a dialog.
    EXPECT_EQ(kindOfChildDialog(dialog, pageStyle), FrameKindDialog);
    // Only after the parent is forced to the property-page kind does a control-style child become
    // a page. The next two checks show that dropping DS_CONTROL, or using a popup instead of a
    // child, still gives a dialog.
    dialogFrame->SetWindowKind(FrameKindPropertyPage);
    EXPECT_EQ(kindOfChildDialog(dialog, pageStyle), FrameKindPropertyPage);
    EXPECT_EQ(kindOfChildDialog(dialog, WS_CHILD), FrameKindDialog);
    EXPECT_EQ(kindOfChildDialog(dialog, WS_POPUP | DS_CONTROL), FrameKindDialog);
    // The dialog is owned by the plain window, so it is destroyed first.
    DestroyWindow(dialog);
    DestroyWindow(plain);
}

// The caption that the screen shows is the one the skin in force draws.
void ExpectCaptionOfCurrentSkin(CXTPSkinManager* manager, HWND window) {
    // Forces a synchronous repaint of the non-client area, then pumps so that any painting still
    // queued reaches the window before the capture.
    RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages(100);
    CXTPSkinObjectFrame* frame = FrameOf(window);
    ASSERT_TRUE(frame);
    const RECT borders = frame->GetFrameBorders();
    const Pixels shown = CaptureWindow(window);
    CXTPSkinManagerClass* windowClass = manager->FindThemeClass(L"WINDOW");
    ASSERT_TRUE(windowClass);
    // State 1 is drawn for an active frame and 2 otherwise, matching what the frame reports.
    const int state = frame->IsFrameActive() ? 1 : 2;
    const Pixels expected = DrawInto(shown.Width(), shown.Height(), [&](HDC dc) {
        // The caption is drawn as tall as the frame's top border, into a bitmap the size of the
        // capture.
        windowClass->DrawThemeBackground(dc, WP_CAPTION, state, {0, 0, shown.Width(), borders.top});
        windowClass->DrawThemeBackground(
            dc, WP_FRAMELEFT, state,
            {0, borders.top, borders.left, shown.Height() - borders.bottom});
    });
    POINT at{};
    // Leaves out both ends of the caption and its top four rows. In a 300-pixel-wide capture, for
    // example, the compared columns run from 100 to 150.
    const RECT caption{shown.Width() / 3, 4, shown.Width() / 2, borders.top};
    EXPECT_FALSE(FirstDifference(shown, expected, caption, at)) << at.x << "," << at.y;
    // The left border strip, from the bottom of the caption to the top of the bottom border.
    const RECT left{0, borders.top, borders.left, shown.Height() - borders.bottom};
    EXPECT_FALSE(FirstDifference(shown, expected, left, at)) << at.x << "," << at.y;
}

TEST(SkinManagerTest, SwitchingSkinsRedrawsLiveWindowsWithTheNewOne) {
    CXTPSkinManager* manager = ManagerWithDefaultSkin();
    HWND window = CreatePlainWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_TRUE(window);
    // Measured once, before any switch, and used as the reference in both rounds.
    RECT defaultBorders = FrameOf(window)->GetFrameBorders();
    // Two rounds prove that switching back and forth works more than once, and that coming back to
    // the default skin restores exactly the first borders.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(manager->ApplySkinFile(LightStyle, L"Blue.ini"));
        ExpectCaptionOfCurrentSkin(manager, window);
        const RECT lightBorders = FrameOf(window)->GetFrameBorders();
        EXPECT_FALSE(EqualRect(&lightBorders, &defaultBorders));
        ASSERT_TRUE(manager->ApplySkinFile(DefaultSkin(), L""));
        ExpectCaptionOfCurrentSkin(manager, window);
        const RECT borders = FrameOf(window)->GetFrameBorders();
        EXPECT_TRUE(EqualRect(&borders, &defaultBorders));
    }
    DestroyWindow(window);
}

// Windows come and go on several threads while the user-interface thread
// switches the skin back and forth.
TEST(SkinManagerTest, WindowsOfSeveralThreadsSurviveSkinSwitchesAndLeaveTheMapEmpty) {
    CXTPSkinManager* manager = ManagerWithDefaultSkin();
    // Starts from an empty map, so windows left over elsewhere cannot be counted here.
    ASSERT_EQ(manager->GetSkinObjectCount(), 0u);
    constexpr int Threads = 4;
    constexpr int WindowsPerThread = 25;
    constexpr int Switches = 12;
    std::atomic<int> created{0};
    std::atomic<int> skinned{0};
    std::atomic<int> finishedThreads{0};
    std::vector<std::thread> threads;
    for (int thread = 0; thread < Threads; ++thread) {
        threads.emplace_back([&] {
            // Each worker enables its own thread before creating windows. The skinned counter then
            // checks that every window it made received an object.
            manager->EnableCurrentThread();
            for (int index = 0; index < WindowsPerThread; ++index) {
                HWND window = CreatePlainWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL);
                // A window that fails to be created is not counted, which makes the count check
                // after the join fail.
                if (!window)
                    continue;
                ++created;
                if (manager->FindSkinObject(window))
                    ++skinned;
                // Pumping lets this thread's windows handle painting and sizing while the main
                // thread switches skins.
                PumpMessages(15);
                SetWindowPos(window, nullptr, 0, 0, 200 + index, 150 + index,
                             SWP_NOMOVE | SWP_NOZORDER);
                PumpMessages(5);
                DestroyWindow(window);
            }
            // Handles messages still queued after the last window is destroyed, before the thread
            // reports that it has finished.
            PumpMessages(50);
            ++finishedThreads;
        });
    }
    int switches = 0;
    // Each predicate call makes at most one switch. Even-numbered switches apply the light style
    // with Blue.ini and odd ones the default skin, and after 12 switches the predicate only checks
    // for finished threads. If the threads finish early, fewer switches happen, so at least 2 are
    // required afterwards.
    const bool finished = PumpUntil(
        [&] {
            if (switches < Switches) {
                manager->ApplySkinFile(switches % 2 ? DefaultSkin() : LightStyle,
                                       switches % 2 ? L"" : L"Blue.ini");
                ++switches;
                PumpMessages(100);
            }
            return finishedThreads == Threads;
        },
        120000);
    // A joinable std::thread that is destroyed calls std::terminate, so each thread must be joined
    // or detached; joining a stuck one would block.
    for (std::thread& thread : threads) {
        // A thread that never finished is stuck: it is left to the process's end.
        if (finished)
            thread.join();
        else
            thread.detach();
    }
    ASSERT_TRUE(finished) << "windows made: " << created << ", skin switches: " << switches;
    EXPECT_EQ(created.load(), Threads * WindowsPerThread);
    EXPECT_EQ(skinned.load(), created.load());
    EXPECT_GE(switches, 2);
    // Objects of destroyed windows may leave the map only after further messages, so the check
    // pumps until the map is empty or the limit passes.
    EXPECT_TRUE(PumpUntil([&] { return manager->GetSkinObjectCount() == 0; }, 2000))
        << manager->GetSkinObjectCount();
    // Leaves the default skin in force whatever the last switch applied.
    ASSERT_TRUE(manager->ApplySkinFile(DefaultSkin(), L""));
}

// Corrupted copies of our skin applied to a window on the screen: the window
// is sized, shaped and painted from whatever each one yields.
TEST(SkinManagerTest, CorruptedSkinsAppliedToALiveWindowDoNotBreakIt) {
    CXTPSkinManager* manager = ManagerWithDefaultSkin();
    HWND window = CreatePlainWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL);
    ASSERT_TRUE(window);
    const std::vector<std::uint8_t> original = ReadFileBytes(DefaultSkin());
    ASSERT_FALSE(original.empty());
    TemporaryFolder folder;
    // strtoul with base 0 accepts decimal, hex with 0x, or octal. The printed value can be set in
    // this variable to replay a failing run.
    const char* seedText = std::getenv("SKIN_MUTATION_SEED");
    const std::uint32_t seed =
        seedText ? static_cast<std::uint32_t>(std::strtoul(seedText, nullptr, 0)) : 0x5EED2026u;
    std::cout << "SKIN_MUTATION_SEED=" << seed << "\n";
    Mutator mutator(seed);
    int loaded = 0;
    for (int variant = 0; variant < 60; ++variant) {
        const std::wstring path = folder.File(L"variant" + std::to_wstring(variant) + L".cjstyles");
        // Passing half the file's size makes most edits land in its second half.
        ASSERT_TRUE(WriteFileBytes(path, mutator.MutateBytes(original, original.size() / 2)));
        // A variant may fail to load; only the number that loaded is reported.
        if (manager->ApplySkinFile(path, L""))
            ++loaded;
        // The size changes with every variant, so the frame is sized again with whatever margins
        // that variant yields.
        SetWindowPos(window, nullptr, 0, 0, 300 + variant, 200 + variant,
                     SWP_NOMOVE | SWP_NOZORDER);
        RedrawWindow(window, nullptr, nullptr,
                     RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        // A hit test near the top-left corner runs the frame's layout code on this variant.
        SendMessageW(window, WM_NCHITTEST, 0, ScreenPoint(window, {10, 10}));
        PumpMessages(10);
    }
    std::cout << loaded << " of 60 corrupted skins loaded\n";
    // Reloading the real skin must succeed, and the window must then still show exactly its
    // caption.
    ASSERT_TRUE(manager->ApplySkinFile(DefaultSkin(), L""));
    EXPECT_TRUE(IsWindow(window));
    ExpectCaptionOfCurrentSkin(manager, window);
    DestroyWindow(window);
}

} // namespace
