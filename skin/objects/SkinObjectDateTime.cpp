/*
 * Draws a date picker as a drop-down combo box. When the picker carries DTS_SHOWNONE, it also
 * paints the skin's BUTTON check box over the platform's. DrawClient lets the combo-box base draw
 * first. It then takes the box state from whether a date is held and the window is enabled, and
 * places the box near the left edge, centred vertically.
 */
#include "skin/objects/SkinObjectDateTime.h"

#include <uxtheme.h>

#include "skin/SkinManager.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerMetrics.h"

namespace {

constexpr int PartCheckBox = 3;
constexpr int StateUnchecked = 1;
constexpr int StateUncheckedDisabled = 4;
constexpr int StateChecked = 5;
constexpr int StateCheckedDisabled = 8;
// Box side used when there is no BUTTON class or it measures a zero or negative size.
constexpr int DefaultBoxSize = 13;
// Where the platform puts its own box.
constexpr int BoxInset = 2;

} // namespace

int CXTPSkinObjectDateTime::GetCheckBoxState() const {
    SYSTEMTIME time{};
    // Only GDT_VALID counts as holding a date; GDT_NONE and an error both give the unchecked
    // states.
    const bool hasDate =
        SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)) == GDT_VALID;
    const bool enabled = IsWindowEnabled(m_hWnd) != FALSE;
    if (hasDate)
        return enabled ? StateChecked : StateCheckedDisabled;
    return enabled ? StateUnchecked : StateUncheckedDisabled;
}

RECT CXTPSkinObjectDateTime::GetCheckBoxRect() const {
    const RECT client = GetClientRect();
    SIZE size{DefaultBoxSize, DefaultBoxSize};
    CXTPSkinManagerClass* buttonClass = m_manager->FindThemeClass(L"BUTTON");
    SIZE measured{};
    if (buttonClass &&
        buttonClass->GetThemePartSize(PartCheckBox, StateUnchecked, nullptr, TS_TRUE, measured) &&
        measured.cx > 0 && measured.cy > 0)
        size = measured;
    // Centres the box vertically: a client spanning 0..21 with a 13-pixel box gives top
    // (0+21-13)/2 = 4, so the box spans 4..17.
    const int top = (client.top + client.bottom - size.cy) / 2;
    return {client.left + BoxInset, top, client.left + BoxInset + size.cx, top + size.cy};
}

bool CXTPSkinObjectDateTime::IsDroppedDown() const {
    // The month calendar exists only while the picker is dropped down, so a non-null
    // DTM_GETMONTHCAL answer means open.
    return SendMessage(DTM_GETMONTHCAL) != 0;
}

void CXTPSkinObjectDateTime::DrawClient(HDC dc, const RECT& client) {
    CXTPSkinObjectComboBox::DrawClient(dc, client);
    if (!HasCheckBox())
        return;
    if (CXTPSkinManagerClass* buttonClass = m_manager->FindThemeClass(L"BUTTON"))
        buttonClass->DrawThemeBackground(dc, PartCheckBox, GetCheckBoxState(), GetCheckBoxRect());
}
