#pragma once

#include <windows.h>

#include "skin/objects/SkinObjectFrame.h"

// Theme parts of the button class and the type override that means "take the
// type from the window style".
enum SkinButtonPart : int {
    ButtonPartNone = 0,
    ButtonPartPush = 1,
    ButtonPartRadio = 2,
    ButtonPartCheckBox = 3,
    ButtonPartGroupBox = 4,
};
constexpr BYTE ButtonTypeFromStyle = 255;

// Push buttons, check boxes, radio buttons and group boxes drawn from the
// skin's BUTTON class; owner-drawn buttons stay the platform's and their
// owner's.
class CXTPSkinObjectButton : public CXTPSkinObjectFrame {
public:
    CXTPSkinObjectButton();

    // BS_PUSHBUTTON 0 to BS_OWNERDRAW 11.
    int GetButtonType() const;
    void SetButtonTypeOverride(BYTE type) { m_typeOverride = type; }
    bool IsPushLike() const;
    bool IsHot() const { return m_hot; }
    bool IsPushed() const { return m_pushed; }

    // The part and state the button is drawn with now; part 0 draws none.
    int GetThemePart() const;
    int GetThemeState() const;
    // The rectangle that holds the text, bitmap or icon.
    RECT GetContentRect(HDC dc) const;
    // The rectangle of a check box's or radio button's box.
    RECT GetBoxRect(HDC dc) const;
    // Where a group box's caption goes; empty without text.
    RECT GetGroupCaptionRect(HDC dc) const;

    // Face and content into a device context whose font is selected.
    void DrawClient(HDC dc, const RECT& client) override;

    void NotifySkinChanged(bool wasEnabled, bool isEnabled) override;
    bool PreviewMessage(UINT message, WPARAM& wParam, LPARAM& lParam, LRESULT& result) override;
    bool HandleDefProcMessage(UINT message, WPARAM& wParam, LPARAM& lParam,
                              LRESULT& result) override;
    bool WantsDefProcMessage(UINT message) override;

protected:
    LRESULT OnPaint(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetState(WPARAM wParam, LPARAM lParam);
    LRESULT OnButtonSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnInvalidatingChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnable(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpdateUiState(WPARAM wParam, LPARAM lParam);

private:
    bool IsOwnerDrawn() const { return GetButtonType() > BS_PUSHBOX; }
    DWORD Style() const { return GetFrameStyle(); }
    bool HasFocusCues() const;
    int CheckLikeState(bool withIndeterminate) const;
    int BoxWidth() const;
    SIZE BoxSize() const;
    int TextLineHeight(HDC dc) const;
    void PaintInto(HDC dc);
    void DrawGroupFrame(HDC dc, const RECT& client);
    void SetTextColorOfPart(HDC dc, int part, int state);
    void DrawContent(HDC dc, const RECT& content);
    void DrawFocus(HDC dc, const RECT& client, const RECT& textRect);
    void SetHot(bool hot);

    bool m_hot = false;
    bool m_pushed = false;
    BYTE m_typeOverride = ButtonTypeFromStyle;

    DECLARE_MESSAGE_MAP()
};
