#pragma once

#include <windows.h>

#include <vector>

#include "skin/CaptionButton.h"
#include "skin/SkinFrameServices.h"
#include "skin/SkinScrollBarInfo.h"
#include "skin/objects/SkinObject.h"

// What kind of window a frame object sits on.
enum SkinFrameKind : int {
    FrameKindOrdinary = 1,
    FrameKindDialog = 2,
    FrameKindPropertyPage = 6,
};

// Skin timers on a framed window.
constexpr UINT_PTR HotStatePollTimer = 2763;
constexpr UINT_PTR FrameRefreshTimer = 2765;

// The skin object of top-level windows and dialogs, and the base of the
// control objects: it sizes, paints and hit-tests the window's frame, caption
// buttons and own scroll bars from the skin, and gives the window its shape.
class CXTPSkinObjectFrame : public CXTPSkinObject, public SkinFrameServices {
public:
    CXTPSkinObjectFrame();
    ~CXTPSkinObjectFrame() override;

    int GetWindowKind() const { return m_windowKind; }
    void SetWindowKind(int kind) { m_windowKind = kind; }
    // The object of the MDI client that an MDI child lives in, or that an MDI
    // frame holds; none otherwise.
    CXTPSkinObject* GetMDIClientObject() const { return m_mdiClientObject; }
    void SetMDIClientObject(CXTPSkinObject* client) { m_mdiClientObject = client; }
    // Moves a maximised MDI child so that its skinned borders lie outside the
    // MDI client and its client area fills the MDI client's.
    void FillMDIClient();
    // WM_NCCALCSIZE with the window rectangle while drawing is suppressed, so
    // that the platform's frame sizes stand until the skin's are taken again.
    void CalculatePlatformFrameSize();

    // The brush behind the client area: the parent's answer to the object's
    // control-colour message, or the skin's face or window brush.
    virtual HBRUSH ClientBackgroundBrush(HDC dc) override;
    // Fills the rectangle with that brush (the skin's face colour without a
    // parent's answer) and answers the brush used.
    HBRUSH ClientBackgroundBrush(HDC dc, const RECT& rect, UINT ctlColorMessage);
    virtual UINT GetCtlColorMessage() const { return m_ctlColorMessage; }
    virtual void PaintNonClient(HDC dc);
    // Draws the whole client area; the controls the skin draws itself override it.
    virtual void DrawClient(HDC dc, const RECT& client);

    void NotifySkinChanged(bool wasEnabled, bool isEnabled) override;
    void OnSkinRefresh() override;
    void OnAttached(const CREATESTRUCTW* creation, bool beingCreated) override;
    void OnDetached(bool windowDestroyed) override;
    bool IsMessageSkipped(UINT message) override;

    // The caption button code, scroll-bar code or size corner at a point in
    // window coordinates; 0 for anything else.
    int HitTestFrame(POINT point);
    // The enabled caption button at a point in window coordinates, or none.
    CCaptionButton* CaptionButtonAt(POINT point);
    void RebuildCaptionButtons();

    // SkinFrameServices
    HWND GetFrameWindow() const override { return m_hWnd; }
    DWORD GetFrameStyle() const override;
    DWORD GetFrameExStyle() const override;
    RECT GetFrameBorders() const override { return m_borders; }
    bool IsFrameActive() const override { return m_active; }
    CXTPSkinManagerClass* GetFrameThemeClass() const override;
    std::vector<CCaptionButton>& GetCaptionButtons() override { return m_captionButtons; }
    const CCaptionButton* GetHotCaptionButton() const override {
        return ButtonAtIndex(m_hotButton);
    }
    const CCaptionButton* GetPressedCaptionButton() const override {
        return ButtonAtIndex(m_pressedButton);
    }
    SkinScrollBarInfo& GetScrollBarInfo(int bar) override;
    SkinScrollBarTracking* GetScrollBarTracking() const override { return m_tracking; }
    void SetScrollBarTracking(SkinScrollBarTracking* tracking) override { m_tracking = tracking; }
    void RedrawScrollBar(SkinScrollBarInfo& scrollBar) override;
    // The replaced scroll-bar functions: SB_HORZ or SB_VERT of the frame.
    void RedrawScrollBar(int bar) override;
    bool GetTrackPosition(int bar, int& position) const override;
    void RedrawFrame() override;
    SkinManagerServices* GetSkinManager() const override;

protected:
    void OnPausedChanged() override;

    // The WM_PAINT and WM_PRINTCLIENT handling of the controls the skin draws
    // itself: DrawClient into a buffer over the client area, under the skin lock.
    LRESULT PaintClientBuffered(LPARAM lParam);
    // Redraws the area (the whole client area without one) after the hot part
    // changed, and asks for WM_MOUSELEAVE when the control becomes hot.
    void InvalidateHotState(bool wasHot, bool isHot, const RECT* area = nullptr);

    // Message handlers.
    LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcMouseLeave(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcRButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMinMaxInfo(WPARAM wParam, LPARAM lParam);
    LRESULT OnSysCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnWindowPosChanging(WPARAM wParam, LPARAM lParam);
    LRESULT OnWindowPosChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnStyleChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimer(WPARAM wParam, LPARAM lParam);
    LRESULT OnCtlColor(WPARAM wParam, LPARAM lParam);

    UINT m_ctlColorMessage = WM_CTLCOLORDLG;

private:
    const CCaptionButton* ButtonAtIndex(int index) const {
        return index >= 0 && index < static_cast<int>(m_captionButtons.size())
                   ? &m_captionButtons[index]
                   : nullptr;
    }
    int IndexOf(const CCaptionButton* button) const;
    bool HasCaption() const;
    bool IsMDIChild() const;
    HWND ActiveMDIChild() const;
    // How far the skin's left and top borders lie from the platform's frame.
    POINT OffsetFromPlatformFrame() const;
    bool UsesFlatScrollBars() const;
    bool SkinsFrame() const;
    void RefreshBorders();
    void UpdateFrame();
    void RefreshFrameSize();
    // With redraw off the region is set without a repaint of its own, for a
    // size change that repaints the window anyway.
    void RefreshWindowRegion(SIZE size, bool force, bool redraw = true);
    SIZE WindowSize() const;
    void RecalculateFrame();
    bool UpdateHotState(const POINT* point);
    void ClearHotState();
    void OnHotStatePoll();
    void TrackCaptionButtonPress();
    bool SizableAncestorEndsAtCorner();
    void PaintScrollBars(HDC dc);
    HBRUSH DialogBackgroundBrush(HDC dc, HWND control);
    POINT ScreenToWindowPoint(LPARAM lParam) const;

    RECT m_borders{};
    SkinScrollBarInfo m_horizontalBar;
    SkinScrollBarInfo m_verticalBar;
    SkinScrollBarInfo m_controlBar;
    SkinScrollBarTracking* m_tracking = nullptr;
    int m_hotButton = -1;
    int m_pressedButton = -1;
    bool m_regionSet = false;
    SIZE m_regionSize{};
    int m_windowKind = FrameKindOrdinary;
    CXTPSkinObject* m_mdiClientObject = nullptr;
    bool m_active = true;
    DWORD m_buttonsStyle = static_cast<DWORD>(-1);
    DWORD m_buttonsExStyle = static_cast<DWORD>(-1);
    int m_suppressDrawing = 0;
    bool m_inRegionRefresh = false;
    std::vector<CCaptionButton> m_captionButtons;

    DECLARE_MESSAGE_MAP()
};

// The device context of a skin object's WM_PAINT: the one the sender passed in
// wParam (as WM_PRINTCLIENT handlers do), else BeginPaint's until destruction.
// A failing BeginPaint leaves it without a context (Get answers none).
class CXTPSkinObjectPaintDC {
public:
    explicit CXTPSkinObjectPaintDC(HWND window);
    ~CXTPSkinObjectPaintDC();
    CXTPSkinObjectPaintDC(const CXTPSkinObjectPaintDC&) = delete;
    CXTPSkinObjectPaintDC& operator=(const CXTPSkinObjectPaintDC&) = delete;

    HDC Get() const { return m_dc; }

private:
    HWND m_window;
    PAINTSTRUCT m_paint{};
    HDC m_dc = nullptr;
    bool m_began = false;
};
