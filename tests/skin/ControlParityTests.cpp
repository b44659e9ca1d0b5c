// The control gallery drawn by our skin objects with Wine's light style as
// the skin, against the same gallery drawn by Wine's own themed controls with
// the same style, in a second process shown afterwards at the same place: the
// share of identical pixels per control.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "framework/ScopedHandle.h"
#include "tests/skin/SheetPngFile.h"
#include "tests/skin/SkinTestFiles.h"
#include "tests/skin/SkinnedWindows.h"
#include "tests/skin/gallery/ControlGallery.h"

namespace {

// The style file handed to the gallery after --skin for our run only; the platform run gets no
// style argument.
constexpr wchar_t LightStylePath[] = L"C:\\windows\\resources\\themes\\light\\light.msstyles";

// A gallery process, ended when the object goes.
class GalleryProcess {
public:
    // Starts the gallery program from the test program's folder. If CreateProcessW fails, the
    // handle stays empty and the destructor does nothing.
    explicit GalleryProcess(const std::wstring& arguments) {
        std::wstring commandLine =
            L"\"" + TestProgramFolder() + L"gallery\\control_gallery_program.exe\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        // CreateProcessW may write into the command-line buffer, so it gets the string's own
        // writable storage rather than a literal.
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &process))
            return;
        m_process.Reset(process.hProcess);
        // Only the process handle is kept, for ending the process later, so the thread handle is
        // closed at once.
        CloseHandle(process.hThread);
        m_processId = process.dwProcessId;
    }
    // Ends the process and waits up to five seconds for it to go. This way one gallery's window
    // has left the screen before the next gallery is shown at the same place.
    ~GalleryProcess() {
        if (m_process) {
            TerminateProcess(m_process.Get(), 0);
            WaitForSingleObject(m_process.Get(), 5000);
        }
    }
    // A copy would end the same process twice, so copying is forbidden.
    GalleryProcess(const GalleryProcess&) = delete;
    GalleryProcess& operator=(const GalleryProcess&) = delete;

    // The gallery window once it is shown, or none after the time limit.
    HWND WaitForWindow(DWORD milliseconds) {
        // Reaches the non-capturing callback through the LPARAM, because EnumWindows takes a plain
        // function pointer and cannot take a capturing lambda.
        struct Search {
            DWORD processId;
            HWND found;
        } search{m_processId, nullptr};
        // The whole window search is run again through PumpUntil until a match is found or the
        // time limit given in milliseconds is used up.
        PumpUntil(
            [&] {
                EnumWindows(
                    [](HWND window, LPARAM data) -> BOOL {
                        auto* wanted = reinterpret_cast<Search*>(data);
                        DWORD owner = 0;
                        GetWindowThreadProcessId(window, &owner);
                        // Titles are read into at most 63 characters plus the terminator before
                        // they are compared.
                        wchar_t title[64] = {};
                        GetWindowTextW(window, title, 64);
                        // A window counts only when all three hold: it belongs to the started
                        // process, it is visible and its title is the gallery's. A hidden window
                        // of that process is therefore passed over.
                        if (owner == wanted->processId && IsWindowVisible(window) &&
                            std::wstring(title) == GalleryWindowTitle) {
                            wanted->found = window;
                            // Returning FALSE stops the enumeration at the first match.
                            return FALSE;
                        }
                        return TRUE;
                    },
                    reinterpret_cast<LPARAM>(&search));
                return search.found != nullptr;
            },
            milliseconds);
        return search.found;
    }

private:
    KernelHandle m_process;
    DWORD m_processId = 0;
};

struct ParityCase {
    // A gallery control id, looked up in GalleryControls() for its name and with GetDlgItem for
    // its place.
    int id;
    // The least share of identical pixels, in percent: the share measured
    // under Wine 8 less a small margin.
    double floor;
    // Why the two differ where they do.
    const char* reason;
};

// Reasons shared by several cases, so controls that differ in the same way carry the same
// explanation.
const char FaceCorners[] = "corner pixels of the rounded face, where the background under its "
                           "transparent corners differs";
const char BoxGap[] = "the text beside the box starts the box width + 3 from the edge, one pixel "
                      "before Wine's";
const char GroupCaption[] = "the caption starts SM_CXBORDER + 8 in and keeps an edge's margin "
                            "around its text; Wine's sits two pixels further left";

const char TranslucentEdges[] = "a few half-transparent edge pixels of the items and the pane "
                                "blend one or two levels off Wine's";
const char TicsAtTheFrequency[] =
    "Wine lists only every second value as a tic for a frequency of 2, and the frequency is taken "
    "once more over that list, so every other tic between the ends is missing; a few "
    "half-transparent thumb edge pixels blend a level off Wine's";

const char PickerFrame[] = "the picker keeps the platform's client edge and, as a combo box, "
                           "draws the combo frame inside it, a second ring Wine does not draw; "
                           "its drop-down button is part 1 without Wine's arrow glyph";

const char SpinSeam[] = "the edit matches up to the two columns the up-down overlaps: Wine draws "
                        "the up-down's halves from the seam itself, ours start one pixel further "
                        "in, after the window-coloured seam line";

// One row per compared control. An empty reason marks controls expected to match almost exactly,
// with floors of 99.5.
const ParityCase Cases[] = {
    {GalleryPush, 99.0, FaceCorners},
    {GalleryDefaultPush, 99.0, FaceCorners},
    {GalleryDisabledPush, 99.0, FaceCorners},
    {GalleryCheckBox, 91.0, BoxGap},
    {GalleryCheckedBox, 88.0, BoxGap},
    {GalleryDisabledCheckedBox, 93.0, BoxGap},
    {GalleryIndeterminateBox, 90.0, BoxGap},
    {GalleryRadio, 90.0, BoxGap},
    {GalleryCheckedRadio, 89.0, BoxGap},
    {GalleryGroupBox, 94.5, GroupCaption},
    {GalleryRightGroupBox, 94.5, GroupCaption},
    {GalleryEdit, 99.5, ""},
    {GalleryReadOnlyEdit, 99.5, ""},
    {GalleryProgress, 99.5, ""},
    {GalleryMarquee, 99.5, ""},
    {GalleryListView, 97.5, "Wine's header draws a divider at the right end of the space after "
                            "the last item, ours the plain header part"},
    {GalleryOwnerDrawn, 99.5, ""},
    {GalleryListBox, 99.5, ""},
    {GalleryComboBox, 92.5, "Wine draws the drop-down button as the DropDownButtonRight part with "
                            "an arrow glyph chosen by screen resolution, which our engine does "
                            "not pick; ours draws part 1, an empty button, a pixel further out"},
    {GalleryScrollBar, 69.5, "Wine's track shows a fine dotted pattern where ours draws the plain "
                             "track part, and its arrow glyphs are smaller than the ones our "
                             "scroll-bar painting draws"},
    {GalleryTab, 99.5, TranslucentEdges},
    {GalleryTrackBar, 99.5, TicsAtTheFrequency},
    {GalleryVerticalTrackBar, 99.5, TicsAtTheFrequency},
    {GalleryToolBar, 93.0, "the button faces match; our text keeps the padding from the edge "
                           "where Wine's sits three pixels further in, Wine writes a disabled "
                           "label in the grey-text colour where ours uses the shadow colour, "
                           "and our drop-down arrow is a filled triangle where Wine's is a "
                           "chevron"},
    {GalleryDatePicker, 86.5, PickerFrame},
    {GalleryNoneDatePicker, 87.0, PickerFrame},
    {GallerySpinBuddy, 98.5, SpinSeam},
    {GallerySpin, 80.0, "the continued border matches; Wine draws arrow glyphs chosen by screen "
                        "resolution on the halves, which our engine does not pick, so ours are "
                        "empty buttons, and its halves start at the seam where ours leave the "
                        "window-coloured line"},
};

// Linear search of the gallery's control list. It falls back to "?" so that failure messages still
// print for an unknown id.
const char* NameOf(int id) {
    for (const GalleryControl& control : GalleryControls())
        if (control.id == id)
            return control.name;
    return "?";
}

// Compares the two rectangles pixel by pixel at the same offset from each one's top left. The
// result is 0 when a rectangle is empty or the sizes differ, and 0 fails every floor. Example: a
// 75 x 23 button has 1725 pixels, and 1708 matching pixels give 99.01.
double IdenticalShare(const Pixels& ourScreen, const RECT& ours, const Pixels& theirScreen,
                      const RECT& platform) {
    const int width = ours.right - ours.left;
    const int height = ours.bottom - ours.top;
    if (width <= 0 || height <= 0 || width != platform.right - platform.left ||
        height != platform.bottom - platform.top)
        return 0;
    int same = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            same += ourScreen.At(ours.left + x, ours.top + y) ==
                    theirScreen.At(platform.left + x, platform.top + y);
    // Multiplying by 100.0 first keeps the division in floating point.
    return 100.0 * same / (width * height);
}

// What the screen showed of one gallery, and where each of its controls was.
struct GalleryShot {
    // Stays false when no gallery window appeared; screen is then 0 x 0 and places is empty.
    bool shown = false;
    Pixels screen{0, 0};
    // Screen coordinates of each control found, keyed by control id.
    std::map<int, RECT> places;
};

// The gallery is wider than half the screen, so the two galleries are shown
// one after the other at the same place rather than side by side.
GalleryShot ShootGallery(const std::wstring& arguments, const wchar_t* pictureName) {
    GalleryShot shot;
    // The process lives only as long as this function, so each gallery is ended before the caller
    // shoots the next one.
    GalleryProcess process(arguments);
    HWND gallery = process.WaitForWindow(20000);
    if (!gallery)
        return shot;
    // It has painted once the queues are quiet.
    Sleep(1500);
    shot.shown = true;
    // The whole desktop is captured, so the screen coordinates from GetWindowRect index straight
    // into the picture.
    shot.screen = CaptureWindow(GetDesktopWindow());
    // The capture is also saved as a PNG in the test program's folder under the given name.
    WriteSheetPng(TestProgramFolder() + pictureName, shot.screen.Data().data(),
                  shot.screen.Width(), shot.screen.Height());
    for (const GalleryControl& control : GalleryControls()) {
        RECT place{};
        // Controls that GetDlgItem cannot find are left out of places, and the test then fails on
        // them by name.
        if (GetWindowRect(GetDlgItem(gallery, control.id), &place))
            shot.places[control.id] = place;
    }
    return shot;
}

TEST(ControlParity, GalleryAgainstWinesThemedControls) {
    // The cursor is put at one fixed point before either gallery is shown, so both shots are taken
    // with it in the same place.
    SetCursorPos(1270, 890);
    // Both runs end with the same trailing arguments; only the --skin part differs.
    const GalleryShot ours = ShootGallery(
        std::wstring(L"--skin \"") + LightStylePath + L"\" Blue.ini 0 0", L"control-parity.png");
    const GalleryShot theirs = ShootGallery(L"0 0", L"control-parity-platform.png");
    // Both checks come after both shots, so a failure still leaves both PNGs written.
    ASSERT_TRUE(ours.shown);
    ASSERT_TRUE(theirs.shown);
    for (const ParityCase& parity : Cases) {
        ASSERT_TRUE(ours.places.count(parity.id)) << NameOf(parity.id);
        ASSERT_TRUE(theirs.places.count(parity.id)) << NameOf(parity.id);
        const double share = IdenticalShare(ours.screen, ours.places.at(parity.id), theirs.screen,
                                            theirs.places.at(parity.id));
        // Every share is printed whether it passes or not, so the margin above each floor can be
        // seen.
        std::printf("%-24s %6.2f %% identical\n", NameOf(parity.id), share);
        // EXPECT rather than ASSERT, so that every control is measured and reported in one run.
        EXPECT_GE(share, parity.floor) << NameOf(parity.id) << ": " << parity.reason;
    }
}

} // namespace
