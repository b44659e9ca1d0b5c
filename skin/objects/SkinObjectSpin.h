#pragma once

#include <windows.h>

#include <commctrl.h>

#include "skin/objects/SkinObjectFrame.h"

// Which half of an up-down control.
enum SkinSpinHalf : int {
    SpinHalfNone = 0,
    SpinHalfFirst = 1,  // upper, or left with UDS_HORZ
    SpinHalfSecond = 2, // lower, or right with UDS_HORZ
};

// Up-down controls: two halves from the skin's SPIN class, hot under the
// mouse and pressed while the button is held on them.
class CXTPSkinObjectSpin : public CXTPSkinObjectFrame {
public:
    CXTPSkinObjectSpin();

    int GetHotHalf() const { return m_hotHalf; }
    int GetPressedHalf() const { return m_pressedHalf; }
    // The half at a client point; none on the middle line.
    int HalfAt(POINT point) const;
    RECT GetHalfRect(int half) const;
    int GetHalfPart(int half) const;
    int GetHalfState(int half) const;
    // Whether the control is attached beside a buddy with a client edge, whose
    // border it then carries on around itself.
    bool ContinuesBuddyBorder() const;
    // The area the halves share: the client area less a continued border.
    RECT GetFaceRect() const;

    void DrawClient(HDC dc, const RECT& client) override;
    void NotifySkinChanged(bool wasEnabled, bool isEnabled) override;

protected:
    LRESULT OnPaint(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);

private:
    bool IsHorizontal() const { return (GetFrameStyle() & UDS_HORZ) != 0; }
    void SetHotHalf(int half);
    void DrawBuddyBorder(HDC dc, const RECT& client);

    int m_hotHalf = SpinHalfNone;
    int m_pressedHalf = SpinHalfNone;

    DECLARE_MESSAGE_MAP()
};
