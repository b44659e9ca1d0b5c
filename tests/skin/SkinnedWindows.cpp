/*
 * Supports tests that drive real windows under the skin. It creates plain windows and child
 * controls, moves the real pointer, pumps this thread's messages for a time or until a condition
 * holds, and captures pixels. Pixels are always copied through a 32-bit top-down DIB section.
 * CaptureWindow reads the screen and DrawInto reads an off-screen bitmap, and FirstDifference can
 * compare their arrays point by point. The skin helpers use the process's skin manager, which
 * ManagerWithDefaultSkin enables with default.cjstyles beside the test program only when no skin
 * is on yet.
 */
#include "tests/skin/SkinnedWindows.h"

#include <cstring>

#include "framework/DeviceContext.h"
#include "framework/ScopedHandle.h"
#include "skin/SkinManager.h"
#include "skin/hooks/HookTable.h"
#include "skin/hooks/SkinManagerApiHook.h"
#include "skin/objects/SkinObjectFrame.h"
#include "tests/skin/SkinTestFiles.h"

namespace {

constexpr const wchar_t* PlainClassName = L"SkinTestPlainWindow";

void RegisterPlainClass() {
    // Registers the class once per process. A failed registration leaves the flag false, so the
    // next call tries again.
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSW windowClass{};
    // The platform's default procedure handles everything, so any skinning must come through the
    // skin's subclassing.
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // COLOR_WINDOW + 1 is the form a class brush takes for a system colour index.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = PlainClassName;
    registered = RegisterClassW(&windowClass) != 0;
}

} // namespace

HWND CreatePlainWindow(DWORD style, DWORD exStyle, const wchar_t* title, int width, int height,
                       HWND parent) {
    RegisterPlainClass();
    // The window is placed at a fixed 40, 40; width and height include the frame.
    return CreateWindowExW(exStyle, PlainClassName, title, style, 40, 40, width, height, parent,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
}

HWND CreateChildControl(HWND parent, const wchar_t* className, DWORD style, const wchar_t* text,
                        RECT rect, int id) {
    // A child window takes its control id in the menu parameter.
    HWND control = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, rect.left,
                                   rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   GetModuleHandleW(nullptr), nullptr);
    // FALSE means the font change causes no redraw; callers repaint with SettleWindow when they
    // need pixels.
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    return control;
}

// Moves the real cursor as well as sending WM_MOUSEMOVE, so code that reads the cursor position or
// tracks the mouse leaving sees the same point. The message is sent, not posted, so it has been
// handled when this returns.
void HoverAt(HWND control, POINT clientPoint) {
    POINT screen = clientPoint;
    ClientToScreen(control, &screen);
    SetCursorPos(screen.x, screen.y);
    SendMessageW(control, WM_MOUSEMOVE, 0, MAKELPARAM(clientPoint.x, clientPoint.y));
}

void SettleWindow(HWND window) {
    // RDW_FRAME also invalidates the non-client area, and RDW_UPDATENOW paints before returning.
    // The 60 ms pump then lets posted work and the screen catch up.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    PumpMessages(60);
}

// Always runs at least one round, even for zero milliseconds. Each round empties the queue and
// sleeps 5 ms, so the time taken can exceed the request by up to a round.
void PumpMessages(DWORD milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    do {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(5);
    } while (GetTickCount64() < end);
}

bool PumpUntil(const std::function<bool()>& condition, DWORD milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    // The condition is tested before the deadline, so a condition that already holds returns true
    // without pumping, even with a zero timeout.
    while (!condition()) {
        if (GetTickCount64() >= end)
            return false;
        PumpMessages(10);
    }
    return true;
}

CXTPSkinManager* ManagerWithDefaultSkin() {
    CXTPSkinManager* manager = GetSkinManager();
    // Loads only when no skin is enabled, so a skin applied earlier stays for later tests. Callers
    // confirm the load with IsEnabled.
    if (!manager->IsEnabled())
        manager->ApplySkinFile(TestProgramFolder() + L"default.cjstyles", L"");
    return manager;
}

CXTPSkinObjectFrame* FrameOf(HWND window) {
    // Null when the window has no skin object or its object is not a frame.
    return dynamic_cast<CXTPSkinObjectFrame*>(GetSkinManager()->FindSkinObject(window));
}

POINT FrameOffsetFromPlatform(HWND window) {
    // The platform grows this rectangle by its own frame for the style, so left and top come out
    // negative. For example, a platform left of -8 and a skin left border of 4 give an offset of
    // -4.
    RECT platform{0, 0, 100, 100};
    // The platform's own answer, past the skin's hook of the function.
    GetSkinApiHook()->CallableFunction<decltype(&AdjustWindowRectEx)>(SlotAdjustWindowRectEx)(
        &platform, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
        static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    // The window must have a skin frame object; the result of FrameOf is used without a check.
    const RECT borders = FrameOf(window)->GetFrameBorders();
    return {borders.left + platform.left, borders.top + platform.top};
}

COLORREF Pixels::At(int x, int y) const {
    // Pixels are row-major with no padding, so (x, y) is at y * width + x, computed in size_t. The
    // DIB holds blue in the low byte, then green, then red, so red comes from bits 16 to 23.
    const DWORD pixel = m_data[static_cast<std::size_t>(y) * m_width + x];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

namespace {

Pixels CopyFrom(HDC source, int left, int top, int width, int height) {
    Pixels pixels(width, height);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so its row 0 is the top row, as in Pixels.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    BitmapHandle bitmap(CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    MemoryDC memory(CreateCompatibleDC(source));
    {
        // The bitmap is selected only inside this block, so it is deselected before the memory DC
        // and the bitmap handle are released.
        SelectedObject selected(memory.Get(), bitmap.Get());
        BitBlt(memory.Get(), 0, 0, width, height, source, left, top, SRCCOPY);
        // GdiFlush makes the batched BitBlt reach the bits before memcpy reads them.
        GdiFlush();
        // Copies width * height 32-bit pixels, which is the DIB's exact size because 32-bit rows
        // need no padding.
        std::memcpy(pixels.Data().data(), bits, pixels.Data().size() * sizeof(DWORD));
    }
    return pixels;
}

} // namespace

void SpoilWindow(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    WindowDC dc(window, true);
    BrushHandle magenta(CreateSolidBrush(RGB(255, 0, 255)));
    // Covers the window's whole rectangle in window coordinates, frame included. No message is
    // sent, so the window is not told.
    const RECT all{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    FillRect(dc.Get(), &all, magenta.Get());
}

Pixels CaptureWindow(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    // The screen, not the window's own device context: what was really shown.
    WindowDC screen(nullptr);
    // Reading from the screen DC at the window's screen rectangle also captures anything that
    // covers the window.
    return CopyFrom(screen.Get(), rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top);
}

Pixels DrawInto(int width, int height, const std::function<void(HDC)>& draw) {
    WindowDC screen(nullptr);
    MemoryDC memory(CreateCompatibleDC(screen.Get()));
    // The bitmap is made compatible with the screen rather than with the memory DC, which starts
    // out holding a one-pixel monochrome bitmap.
    BitmapHandle bitmap(CreateCompatibleBitmap(screen.Get(), width, height));
    SelectedObject selected(memory.Get(), bitmap.Get());
    draw(memory.Get());
    // The copy is taken while the bitmap is still selected into memory.
    return CopyFrom(memory.Get(), 0, 0, width, height);
}

// Scans rows top to bottom and each row left to right, so at gets the topmost, then leftmost,
// difference and is left untouched when nothing differs. area must lie inside both pixel sets.
bool FirstDifference(const Pixels& shown, const Pixels& expected, const RECT& area, POINT& at) {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (shown.At(x, y) != expected.At(x, y)) {
                at = {x, y};
                return true;
            }
    return false;
}

LPARAM ScreenPoint(HWND window, POINT windowPoint) {
    RECT rect{};
    GetWindowRect(window, &rect);
    // Turns a point relative to the window's top left corner, frame included, into screen
    // coordinates packed the way non-client mouse messages carry them.
    return MAKELPARAM(rect.left + windowPoint.x, rect.top + windowPoint.y);
}
