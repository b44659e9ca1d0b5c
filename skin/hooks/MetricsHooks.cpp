// Fonts and window frame sizes answered from the skin.

#include <vssym32.h>

#include "skin/SkinManagerMetrics.h"
#include "skin/SkinManagerSchema.h"
#include "skin/hooks/HookReplacements.h"
#include "skin/hooks/HookTable.h"
#include "skin/hooks/SkinApiHookServices.h"
#include "skin/hooks/SkinManagerApiHook.h"

namespace {

// NONCLIENTMETRICSW without the padded-border field, and one LOGFONTW.
constexpr UINT NonClientMetricsSize = 500;
// Only the 500-byte form is edited; a caller passing the larger size that includes the
// padded-border field gets the platform's answer unchanged.
constexpr UINT LogFontSize = 92;
static_assert(sizeof(LOGFONTW) == LogFontSize);
static_assert(offsetof(NONCLIENTMETRICSW, lfMessageFont) + sizeof(LOGFONTW) ==
              NonClientMetricsSize);

template <typename Function> Function Real(int slot) {
    return GetSkinApiHook()->CallableFunction<Function>(slot);
}

// Skinned metrics need an enabled manager with both schema and metrics and the Metrics option;
// otherwise this returns null and the platform's answers stand.
SkinApiHookServices* ManagerWithSkinnedMetrics() {
    SkinApiHookServices* manager = EnabledSkinManager();
    if (!manager || !manager->GetSchema() || !manager->GetMetrics() ||
        !(manager->GetSkinOptions() & SkinOptionMetrics))
        return nullptr;
    return manager;
}

// Overwrites the font only where the skin defines it.
void TakeSkinFont(const CXTPSkinManagerSchema& schema, int propertyId, LOGFONTW& font) {
    // Fonts are read from the SYSMETRICS class with part and state 0; any result other than S_OK
    // leaves the platform's font in place.
    const int sysMetrics = CXTPSkinManagerSchema::ClassCodeOf(L"SYSMETRICS");
    LOGFONTW skinFont{};
    if (schema.GetFontValue(sysMetrics, 0, 0, propertyId, skinFont) == S_OK)
        font = skinFont;
}

bool IsMaximizedCaptionedTopLevel(DWORD style) {
    const DWORD maximizedCaption = WS_BORDER | WS_DLGFRAME | WS_MAXIMIZE;
    // WS_CAPTION is WS_BORDER | WS_DLGFRAME, so this means a captioned, maximized window that is
    // not a child.
    return (style & maximizedCaption) == maximizedCaption && !(style & WS_CHILD);
}

} // namespace

BOOL WINAPI SkinnedSystemParametersInfoW(UINT action, UINT parameter, PVOID value, UINT winIni) {
    // The platform answers first; the skin only edits a successful answer that has a buffer.
    const BOOL answer = Real<decltype(&SystemParametersInfoW)>(SlotSystemParametersInfoW)(
        action, parameter, value, winIni);
    SkinApiHookServices* manager = ManagerWithSkinnedMetrics();
    if (!answer || !manager || !value)
        return answer;
    const CXTPSkinManagerSchema& schema = *manager->GetSchema();
    // Only the caption, menu and status fonts are replaced; the small caption and message fonts
    // keep the platform's values.
    if (action == SPI_GETNONCLIENTMETRICS && parameter == NonClientMetricsSize) {
        auto* metrics = static_cast<NONCLIENTMETRICSW*>(value);
        TakeSkinFont(schema, TMT_CAPTIONFONT, metrics->lfCaptionFont);
        TakeSkinFont(schema, TMT_MENUFONT, metrics->lfMenuFont);
        TakeSkinFont(schema, TMT_STATUSFONT, metrics->lfStatusFont);
    } else if (action == SPI_GETICONTITLELOGFONT && parameter == LogFontSize) {
        TakeSkinFont(schema, TMT_ICONTITLEFONT, *static_cast<LOGFONTW*>(value));
    }
    return answer;
}

BOOL WINAPI SkinnedAdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    SkinApiHookServices* manager = ManagerWithSkinnedMetrics();
    // Resizable windows without a menu, other than maximized captioned top-levels, get the skin's
    // borders alone, and the platform is not asked. With borders 4, 30, 4, 4, the client rectangle
    // 0, 0, 100, 100 becomes -4, -30, 104, 104.
    if (manager && rect && !menu && (style & WS_THICKFRAME) &&
        !IsMaximizedCaptionedTopLevel(style)) {
        const RECT borders = manager->GetSchema()->ComputeBorderWidths(style, exStyle);
        rect->left -= borders.left;
        rect->top -= borders.top;
        rect->right += borders.right;
        rect->bottom += borders.bottom;
        return TRUE;
    }
    const BOOL answer =
        Real<decltype(&AdjustWindowRectEx)>(SlotAdjustWindowRectEx)(rect, style, menu, exStyle);
    // Otherwise a captioned window's top moves by how much taller the skin's caption is than the
    // system's, using small captions for tool windows: a skin caption of 26 against a system
    // caption of 23 makes top 3 smaller still.
    if (answer && manager && rect && (style & WS_CAPTION) == WS_CAPTION) {
        const CXTPSkinManagerMetrics& metrics = *manager->GetMetrics();
        const bool toolWindow = (exStyle & WS_EX_TOOLWINDOW) != 0;
        rect->top -= toolWindow
                         ? metrics.GetSmallCaptionHeight() - metrics.GetSystemSmallCaptionHeight()
                         : metrics.GetCaptionHeight() - metrics.GetSystemCaptionHeight();
    }
    return answer;
}
