/*
 * Works out and draws the WINDOW-class state of one caption button from the pressed and hot
 * buttons its frame reports. StateOf picks the state by precedence, and Draw passes it with the
 * button's part and rectangle to the WINDOW theme class, drawing nothing when the frame, manager
 * or class is missing.
 */
#include "skin/CaptionButton.h"

#include "skin/SkinFrameServices.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerServices.h"

namespace {

constexpr int NormalState = 1;
constexpr int HotState = 2;
constexpr int PushedState = 3;
constexpr int DisabledState = 4;
// The inactive states follow the four active ones.
constexpr int InactiveRow = 4;

} // namespace

int CCaptionButton::StateOf(bool active) const {
    const CCaptionButton* pressed = m_frame ? m_frame->GetPressedCaptionButton() : nullptr;
    const CCaptionButton* hot = m_frame ? m_frame->GetHotCaptionButton() : nullptr;
    int state = NormalState;
    if (!m_enabled)
        state = DisabledState;
    else if (pressed == this)
        state = PushedState;
    else if (hot == this && !pressed)
        state = HotState;
    // Example: a pushed button (3) on an inactive frame is state 7.
    return active ? state : state + InactiveRow;
}

void CCaptionButton::Draw(HDC dc, bool active) const {
    SkinManagerServices* manager = m_frame ? m_frame->GetSkinManager() : nullptr;
    CXTPSkinManagerClass* windowClass = manager ? manager->FindThemeClass(L"WINDOW") : nullptr;
    if (windowClass)
        windowClass->DrawThemeBackground(dc, m_partCode, StateOf(active), m_rect);
}
