#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class CXTPSkinManager;
class CXTPSkinObjectFrame;

// Windows of a class whose procedure is the platform's own, so that their
// skin objects handle messages in the subclass procedure, as for dialogs.
HWND CreatePlainWindow(DWORD style, DWORD exStyle = 0, const wchar_t* title = L"", int width = 320,
                       int height = 220, HWND parent = nullptr);

// A visible child control with the default GUI font, for tests of the
// controls' skin objects.
HWND CreateChildControl(HWND parent, const wchar_t* className, DWORD style, const wchar_t* text,
                        RECT rect, int id);
// Puts the real pointer at a client point of the control and tells it so.
void HoverAt(HWND control, POINT clientPoint);
// Repaints the window, frame included, and lets the screen show it.
void SettleWindow(HWND window);

// Handles what is waiting on this thread's queue, for about the given time.
void PumpMessages(DWORD milliseconds = 50);
// Pumps until the condition holds or the time is up; answers the condition.
bool PumpUntil(const std::function<bool()>& condition, DWORD milliseconds = 3000);

// The skin manager with our own skin loaded from beside the test program.
CXTPSkinManager* ManagerWithDefaultSkin();
CXTPSkinObjectFrame* FrameOf(HWND window);
// How far the skin's left and top borders of a skinned window lie from the
// platform's own frame for its style, as the frame publishes it while its
// system menu runs.
POINT FrameOffsetFromPlatform(HWND window);

// A 32-bit top-down copy of pixels, (0, 0) top left.
class Pixels {
public:
    Pixels(int width, int height) : m_width(width), m_height(height), m_data(width * height) {}
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    COLORREF At(int x, int y) const;
    std::vector<DWORD>& Data() { return m_data; }

private:
    int m_width;
    int m_height;
    std::vector<DWORD> m_data;
};

// Paints the whole window, frame included, magenta without telling it: only
// a redraw of its own brings its picture back.
void SpoilWindow(HWND window);

// What the window shows of itself on the screen, frame included.
Pixels CaptureWindow(HWND window);
// What the drawing function draws into a fresh canvas of that size.
Pixels DrawInto(int width, int height, const std::function<void(HDC)>& draw);
// The first point inside the rectangle where the two differ, if any.
bool FirstDifference(const Pixels& shown, const Pixels& expected, const RECT& area, POINT& at);

// Sends the mouse messages the platform sends for a pointer at a screen point.
LPARAM ScreenPoint(HWND window, POINT windowPoint);
