#pragma once

#include <windows.h>

#include <mutex>
#include <vector>

#include "skin/SkinFrameServices.h"
#include "tests/skin/SkinFixture.h"

// One WM_HSCROLL or WM_VSCROLL that reached a test window.
struct ScrollMessage {
    UINT message;
    int command;
    int position;
    HWND control;
    DWORD tick;
};

// Stands in for a window's skin object: a real window (or a scroll-bar
// control) whose frame the skin draws and whose bars it drives, with the
// frame's state kept here for the test to set.
class TestFrame : public SkinFrameServices {
public:
    // A top-level window of the test class; its non-client area is as wide as
    // the skin's borders and bars.
    TestFrame(SkinFixture& skin, DWORD style, DWORD exStyle, SIZE size, const wchar_t* title = L"");
    // Wraps a window made elsewhere (a scroll-bar control).
    TestFrame(SkinFixture& skin, HWND window);
    ~TestFrame() override;
    TestFrame(const TestFrame&) = delete;
    TestFrame& operator=(const TestFrame&) = delete;

    // Answers as a frame with this style, whatever the window has.
    void SetStyleOverride(DWORD style) { m_styleOverride = style; }
    void SetActive(bool active) { m_active = active; }
    CCaptionButton& AddButton(int hitCode, int partCode, int command, bool enabled = true);
    void SetHot(int index) { m_hot = index; }
    void SetPressed(int index) { m_pressed = index; }

    // The scroll messages the window (or, for a control, its parent) received.
    std::vector<ScrollMessage> ScrollMessages() const;
    // Called on the window's thread for every message it receives first.
    void SetMessageHook(LRESULT (*hook)(HWND, UINT, WPARAM, LPARAM, bool& handled)) {
        m_hook = hook;
    }
    int RedrawCount() const { return m_redraws; }

    HWND GetFrameWindow() const override { return m_window; }
    DWORD GetFrameStyle() const override;
    DWORD GetFrameExStyle() const override;
    RECT GetFrameBorders() const override;
    bool IsFrameActive() const override { return m_active; }
    CXTPSkinManagerClass* GetFrameThemeClass() const override;
    std::vector<CCaptionButton>& GetCaptionButtons() override { return m_buttons; }
    const CCaptionButton* GetHotCaptionButton() const override { return ButtonAt(m_hot); }
    const CCaptionButton* GetPressedCaptionButton() const override { return ButtonAt(m_pressed); }
    SkinScrollBarInfo& GetScrollBarInfo(int bar) override;
    SkinScrollBarTracking* GetScrollBarTracking() const override { return m_tracking; }
    void SetScrollBarTracking(SkinScrollBarTracking* tracking) override { m_tracking = tracking; }
    HBRUSH ClientBackgroundBrush(HDC dc) override;
    void RedrawScrollBar(SkinScrollBarInfo& scrollBar) override;
    void RedrawFrame() override;
    SkinManagerServices* GetSkinManager() const override { return &m_skin; }

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);

private:
    const CCaptionButton* ButtonAt(int index) const;
    void RecordScroll(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT CalculateNonClient(NCCALCSIZE_PARAMS& params);

    SkinFixture& m_skin;
    HWND m_window = nullptr;
    bool m_ownsWindow = false;
    HWND m_parent = nullptr;
    WNDPROC m_parentProcedure = nullptr;
    DWORD m_styleOverride = 0;
    bool m_active = true;
    std::vector<CCaptionButton> m_buttons;
    int m_hot = -1;
    int m_pressed = -1;
    SkinScrollBarInfo m_horizontal;
    SkinScrollBarInfo m_vertical;
    SkinScrollBarInfo m_control;
    SkinScrollBarTracking* m_tracking = nullptr;
    LRESULT (*m_hook)(HWND, UINT, WPARAM, LPARAM, bool&) = nullptr;
    int m_redraws = 0;
    mutable std::mutex m_lock;
    std::vector<ScrollMessage> m_scrollMessages;
};
