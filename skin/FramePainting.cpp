/*
 * Paints a skinned window's non-client frame and caption buttons, and sizes the buttons from the
 * skin's close-button image. PaintFrame hands windows without a full caption to the classic edge
 * drawing. For captioned ones it draws an optional client edge and the left, right and bottom
 * frame parts straight to the device context, then the caption band through one buffer:
 * background, icon, buttons, then text. PaintCaptionButtons places the buttons from right to left
 * and returns the left edge of the last one, where the caption text must stop.
 */
#include <windows.h>
#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <string>

#include "framework/DeviceContext.h"
#include "skin/BorderWidths.h"
#include "skin/BufferedPaint.h"
#include "skin/ClassicWindowEdges.h"
#include "skin/SkinFrameServices.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerMetrics.h"
#include "skin/SkinManagerSchema.h"
#include "skin/SkinManagerServices.h"

namespace {

// Added to the height of the caption buttons; the default schema adds nothing.
constexpr int CaptionButtonOffset = 0;
// Single-line, vertically centred text, with '&' drawn as it is and an ellipsis when the text
// doesn't fit.
constexpr DWORD CaptionTextFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
// Milliseconds a window has to answer WM_QUERYDRAGICON.
constexpr UINT DragIconTimeout = 100;

bool HasCaption(DWORD style) {
    // WS_CAPTION is two bits, border and dialog frame; only a window with both has a caption.
    return (style & WS_CAPTION) == WS_CAPTION;
}

bool IsToolWindow(DWORD exStyle) {
    return (exStyle & WS_EX_TOOLWINDOW) != 0;
}

struct FrameGeometry {
    int width;
    int height;
    RECT borders;
};

FrameGeometry GeometryOf(SkinFrameServices& frame) {
    RECT window{};
    GetWindowRect(frame.GetFrameWindow(), &window);
    // The size comes from the screen rectangle, so it covers the non-client area the frame is
    // drawn in.
    return FrameGeometry{window.right - window.left, window.bottom - window.top,
                         frame.GetFrameBorders()};
}

// Where a window's answer to WM_QUERYDRAGICON is kept: the default answer
// searches the module's icon resources one by one, which costs more than the
// rest of the frame, and it does not change while the window lives. A window
// that changes its icon does so with WM_SETICON, which WM_GETICON sees first.
// An atom of its own, added once, so that setting the property on many
// windows takes no reference on a named atom per window.
const wchar_t* DragIconProperty() {
    // Added once per process, on first use.
    static const ATOM atom = GlobalAddAtomW(L"SkinFrameDragIcon");
    return MAKEINTATOM(atom);
}
// Kept for a window that answered none.
const HANDLE NoDragIcon = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-1));

// A window that does not answer quickly keeps its caption without an icon
// from it rather than stalling every frame drawing.
HICON QueryDragIcon(HWND window) {
    // A null property means nothing is kept yet, so an empty answer is kept as NoDragIcon.
    if (HANDLE kept = GetPropW(window, DragIconProperty()))
        return kept == NoDragIcon ? nullptr : static_cast<HICON>(kept);
    DWORD_PTR icon = 0;
    // After a timeout or a hung window nothing is kept, so the next drawing asks again.
    if (!SendMessageTimeoutW(window, WM_QUERYDRAGICON, 0, 0, SMTO_ABORTIFHUNG, DragIconTimeout,
                             &icon))
        return nullptr;
    SetPropW(window, DragIconProperty(), icon ? reinterpret_cast<HANDLE>(icon) : NoDragIcon);
    return reinterpret_cast<HICON>(icon);
}

HICON CaptionIconOf(HWND window, DWORD style, DWORD exStyle) {
    // Tool windows and windows without a system menu show no icon.
    if (IsToolWindow(exStyle) || !(style & WS_SYSMENU))
        return nullptr;
    // Tries the window's small icon, then its class's small icon, then the drag icon (not for
    // modal dialog frames), and ends at the stock application icon.
    auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
    if (!icon)
        icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICONSM));
    if (!icon && !(exStyle & WS_EX_DLGMODALFRAME))
        icon = QueryDragIcon(window);
    if (!icon)
        icon = LoadIconW(nullptr, IDI_WINLOGO);
    return icon;
}

void DrawCaptionIcon(HDC dc, HICON icon, int x, int y, const CXTPSkinManagerMetrics& metrics) {
    const DWORD layout = GetLayout(dc);
    // A mirrored context would flip the icon, so bitmap orientation is preserved for this one call
    // and the old layout is restored after it.
    if (layout & LAYOUT_RTL)
        SetLayout(dc, layout | LAYOUT_BITMAPORIENTATIONPRESERVED);
    DrawIconEx(dc, x, y, icon, metrics.GetSystemMetric(SM_CXSMICON),
               metrics.GetSystemMetric(SM_CYSMICON), 0, nullptr, DI_NORMAL);
    if (layout & LAYOUT_RTL)
        SetLayout(dc, layout);
}

std::wstring WindowTextOf(HWND window) {
    // One extra character for the terminator; the string is then cut to what GetWindowTextW
    // copied, which can be less if the text changed in between.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

DWORD CaptionTextFlagsFor(DWORD exStyle) {
    DWORD flags = CaptionTextFlags;
    if (exStyle & WS_EX_RIGHT)
        flags |= DT_RIGHT;
    if (exStyle & WS_EX_RTLREADING)
        flags |= DT_RTLREADING;
    return flags;
}

} // namespace

void CXTPSkinManagerSchema::PaintFrame(HDC dc, SkinFrameServices& frame) {
    // Every size below comes from the metrics, so nothing is drawn without them.
    CXTPSkinManagerMetrics* metrics = m_manager ? m_manager->GetMetrics() : nullptr;
    if (!metrics)
        return;
    const HWND window = frame.GetFrameWindow();
    const DWORD style = frame.GetFrameStyle();
    const DWORD exStyle = frame.GetFrameExStyle();
    FrameGeometry geometry = GeometryOf(frame);
    const int width = geometry.width;
    const int height = geometry.height;
    // A reference into the copy, so the shrink for a client edge below changes the borders that
    // all later drawing uses.
    RECT& borders = geometry.borders;

    if (!HasCaption(style)) {
        // Covers the whole window from its top-left, in window coordinates.
        RECT edges{0, 0, width, height};
        DrawClassicWindowEdges(dc, edges,
                               ClassicEdgeWindow{style, exStyle, frame.GetFrameThemeClass(),
                                                 frame.ClientBackgroundBrush(dc)},
                               *metrics);
        return;
    }
    CXTPSkinManagerClass* windowClass = m_manager->FindThemeClass(L"WINDOW");
    if (exStyle & WS_EX_CLIENTEDGE) {
        // The client edge lies in the two pixels just inside the borders. Example: borders 8, 30,
        // 8, 8 on a 200 by 100 window give the edge rectangle 6, 28, 194, 94, and the borders then
        // become 6, 28, 6, 6, so the frame parts stop outside the edge.
        RECT edge{borders.left - 2, borders.top - 2, width - borders.right + 2,
                  height - borders.bottom + 2};
        DrawClientEdge(dc, edge,
                       ClassicEdgeWindow{style, exStyle, frame.GetFrameThemeClass(),
                                         frame.ClientBackgroundBrush(dc)},
                       *metrics);
        borders = RECT{borders.left - 2, borders.top - 2, borders.right - 2, borders.bottom - 2};
    }

    const int state = frame.IsFrameActive() ? FS_ACTIVE : FS_INACTIVE;
    const bool toolWindow = IsToolWindow(exStyle);
    // The side parts span only from the caption to the bottom part, which takes the full width.
    DrawThemeBackground(dc, windowClass, toolWindow ? WP_SMALLFRAMELEFT : WP_FRAMELEFT, state,
                        {0, borders.top, borders.left, height - borders.bottom});
    DrawThemeBackground(dc, windowClass, toolWindow ? WP_SMALLFRAMERIGHT : WP_FRAMERIGHT, state,
                        {width - borders.right, borders.top, width, height - borders.bottom});
    DrawThemeBackground(dc, windowClass, toolWindow ? WP_SMALLFRAMEBOTTOM : WP_FRAMEBOTTOM, state,
                        {0, height - borders.bottom, width, height});

    // Declared before the buffer, so it is released only after the buffer has copied the caption
    // back to dc.
    std::lock_guard<std::recursive_mutex> lock(m_drawingLock);
    // Only the caption band is buffered, so its layered pieces reach the window in one copy.
    BufferedPaint buffer(dc, {0, 0, width, borders.top});
    const HDC captionDC = buffer.Get();
    const int captionPart = toolWindow ? WP_SMALLCAPTION : WP_CAPTION;
    DrawThemeBackground(captionDC, windowClass, captionPart, state, {0, 0, width, borders.top});

    // The caption content starts below the frame's border count less one SM_CYBORDER, and the icon
    // is centred in the space from there to the caption's bottom. Example: count 4, border 1 and
    // top 30 give 3, and a 16-pixel icon sits at 3 + (30 - 3 - 16) / 2 = 8.
    const int top = BorderCountOf(*metrics, style, exStyle) - metrics->GetSystemMetric(SM_CYBORDER);
    int textLeft = borders.left;
    if (HICON icon = CaptionIconOf(window, style, exStyle)) {
        const int iconHeight = metrics->GetSystemMetric(SM_CYSMICON);
        DrawCaptionIcon(captionDC, icon, borders.left + 2,
                        top + (borders.top - top - iconHeight) / 2, *metrics);
        // The text begins at the icon's right edge, borders.left + 2 + icon width.
        textLeft = borders.left + metrics->GetSystemMetric(SM_CXSMICON) + 2;
    }
    // The buttons are drawn before the text, so the left edge they return bounds it.
    const int textRight = PaintCaptionButtons(captionDC, frame);

    SetTextColor(captionDC, metrics->GetColor(frame.IsFrameActive() ? COLOR_CAPTIONTEXT
                                                                    : COLOR_INACTIVECAPTIONTEXT));
    SelectedObject font(captionDC,
                        toolWindow ? metrics->GetSmallCaptionFont() : metrics->GetCaptionFont());
    // The text runs from after the icon to the buttons, from one pixel below top down to the
    // caption's bottom.
    if (windowClass)
        windowClass->DrawThemeText(captionDC, captionPart, state, WindowTextOf(window).c_str(),
                                   CaptionTextFlagsFor(exStyle),
                                   {textLeft, top + 1, textRight, borders.top});
}

int CXTPSkinManagerSchema::PaintCaptionButtons(HDC dc, SkinFrameServices& frame) {
    CXTPSkinManagerMetrics* metrics = m_manager ? m_manager->GetMetrics() : nullptr;
    const FrameGeometry geometry = GeometryOf(frame);
    const DWORD style = frame.GetFrameStyle();
    const DWORD exStyle = frame.GetFrameExStyle();
    const int count = metrics ? BorderCountOf(*metrics, style, exStyle) : 0;
    std::vector<CCaptionButton>& buttons = frame.GetCaptionButtons();
    // Without metrics or buttons, the text may run to the border count short of the right edge;
    // that count is 0 when metrics are missing.
    if (!metrics || buttons.empty())
        return geometry.width - count;

    // The vertical shift: 1 for a window or static edge, plus half the sizing frame rounded up, so
    // a multiplier of 3 adds 2.
    int edge = (exStyle & (WS_EX_WINDOWEDGE | WS_EX_STATICEDGE)) ? 1 : 0;
    if (style & WS_THICKFRAME)
        edge += (metrics->GetBorderMultiplier() + 1) / 2;
    const bool clientEdge = (exStyle & WS_EX_CLIENTEDGE) != 0;
    const int top = geometry.borders.top;
    // Example: caption top 30, count 4 and SM_CXBORDER 1 give 30 - 4 - 5 = 21, or 19 with a client
    // edge.
    int buttonHeight =
        CaptionButtonOffset + top - count * metrics->GetSystemMetric(SM_CXBORDER) - 5;
    if (clientEdge)
        buttonHeight -= 2;
    // Tool windows get square buttons; others take the proportions of the skin's close button.
    const SIZE size =
        IsToolWindow(exStyle)
            ? SIZE{buttonHeight, buttonHeight}
            : GetCaptionButtonSize(m_manager->FindThemeClass(L"WINDOW"), buttonHeight);

    RECT rect;
    // The first button sits count + 2 pixels in from the right edge; each next one moves left by
    // its width plus a 2-pixel gap.
    rect.left = geometry.width - size.cx - count - 2;
    rect.right = rect.left + size.cx;
    // Centred in the caption band, moved down by the shift and up by one with a client edge.
    rect.top = edge + (top - size.cy) / 2 - (clientEdge ? 1 : 0);
    rect.bottom = rect.top + size.cy;
    const bool active = frame.IsFrameActive();
    for (CCaptionButton& button : buttons) {
        button.SetRect(rect);
        button.Draw(dc, active);
        OffsetRect(&rect, -(size.cx + 2), 0);
    }
    // The loop leaves rect one slot left of the last button, so rect.right + 2 is that button's
    // left edge.
    return rect.right + 2;
}

SIZE CXTPSkinManagerSchema::GetCaptionButtonSize(CXTPSkinManagerClass* windowClass, int height) {
    SIZE frameSize{};
    // Wider buttons keep the proportions of the skin's close button image.
    if (!windowClass ||
        windowClass->GetThemeEnumValue(WP_CLOSEBUTTON, CBS_NORMAL, TMT_BGTYPE, BT_IMAGEFILE) !=
            BT_IMAGEFILE ||
        !windowClass->GetThemePartSize(WP_CLOSEBUTTON, CBS_NORMAL, nullptr, TS_TRUE, frameSize) ||
        frameSize.cy <= 0)
        return SIZE{height, height};
    // Each unit of image width over square adds 4. Example: a 43 by 18 close image at height 21
    // gives MulDiv(25, 4, 18) = 6 plus MulDiv(43, 21, 18) = 50, so 56 by 21.
    return SIZE{MulDiv(frameSize.cx - frameSize.cy, 4, frameSize.cy) +
                    MulDiv(frameSize.cx, height, frameSize.cy),
                height};
}
