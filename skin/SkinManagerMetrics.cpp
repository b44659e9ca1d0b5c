/*
 * Holds the colours, solid brushes, caption and menu fonts, caption heights and eight frame and
 * scroll-bar sizes that skinned drawing uses instead of the system's. The constructor fills them
 * from the system. ReloadMetrics rebuilds them from the manager's schema in a fixed order: system
 * fonts and sizes first, then the skin's SYSMETRICS sizes and fonts when the manager's options ask
 * for them, then the colours and what is derived from them. The property-page brush is made on
 * first request and dropped on each reload.
 */
#include "skin/SkinManagerMetrics.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <cstddef>

#include "framework/DeviceContext.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerSchema.h"
#include "skin/SkinManagerServices.h"

namespace {

// What a skin's SysMetrics class leaves out is taken from this table, never
// from the system, so that a skin looks the same on every machine.
constexpr std::array<COLORREF, CXTPSkinManagerMetrics::ColorCount> DefaultColors = {
    RGB(192, 192, 192), RGB(58, 110, 165),  RGB(0, 0, 128),     RGB(128, 128, 128),
    RGB(192, 192, 192), RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(0, 0, 0),       RGB(255, 255, 255), RGB(192, 192, 192), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(192, 192, 192),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(223, 223, 223), RGB(0, 0, 0),
    RGB(255, 255, 225), RGB(180, 180, 180), RGB(0, 0, 255),     RGB(16, 132, 208),
    RGB(181, 181, 181), RGB(0, 0, 128),     RGB(192, 192, 192),
};

// Older systems refuse the structure with the padded border width at its end.
constexpr UINT NonClientMetricsSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);

FontHandle CreateFontFrom(const LOGFONTW& font) {
    return FontHandle(CreateFontIndirectW(&font));
}

} // namespace

// The values listed here are replaced with the system's own in ReadSystemFontsAndSizes before the
// constructor returns, so only the indices matter. The colour brushes stay empty until a reload
// with a skin.
CXTPSkinManagerMetrics::CXTPSkinManagerMetrics(SkinManagerServices* manager)
    : m_manager(manager), m_sizes{{{SM_CXBORDER, 1},
                                   {SM_CYBORDER, 1},
                                   {SM_CXEDGE, 2},
                                   {SM_CYEDGE, 2},
                                   {SM_CXHSCROLL, 0},
                                   {SM_CYHSCROLL, 0},
                                   {SM_CXVSCROLL, 0},
                                   {SM_CYVSCROLL, 0}}} {
    TakeSystemColors();
    TakeEdgeColors();
    ReadSystemFontsAndSizes();
}

void CXTPSkinManagerMetrics::ReloadMetrics() {
    // Clearing the flag lets the next page-brush request build one from the new skin.
    m_pageBrush.Reset();
    m_pageBrushMade = false;
    CXTPSkinManagerSchema* schema = m_manager ? m_manager->GetSchema() : nullptr;
    // Without a skin only the colours and their brushes are reset; fonts, sizes, caption heights,
    // edge colours and the face brush keep their last values.
    if (!schema) {
        TakeSystemColors();
        for (BrushHandle& brush : m_brushes)
            brush.Reset();
        return;
    }
    // System values are read first, so the skin overrides only what it sets, and its fallbacks are
    // the current system caption heights.
    ReadSystemFontsAndSizes();
    if (m_manager->GetSkinOptions() & SkinOptionMetrics)
        ApplySkinSizesAndFonts();
    // Edge colours and the face brush copy m_colors, so they must follow the skin colours.
    ReadSkinColors();
    TakeEdgeColors();
    m_faceBrush.Reset(CreateSolidBrush(m_colors[COLOR_BTNFACE]));
}

COLORREF CXTPSkinManagerMetrics::GetColor(int index) const {
    if (index < 0 || index >= ColorCount)
        return 0;
    return m_colors[index];
}

HBRUSH CXTPSkinManagerMetrics::GetBrush(int index) const {
    if (index < 0 || index >= ColorCount)
        return nullptr;
    return m_brushes[index].Get();
}

HBRUSH CXTPSkinManagerMetrics::GetPropertyPageBrush() {
    // The flag records the attempt, so a skin without a usable tab body is not probed again until
    // the next reload.
    if (!m_pageBrushMade) {
        m_pageBrush = CreateTabBodyPattern();
        m_pageBrushMade = true;
    }
    return m_pageBrush ? m_pageBrush.Get() : m_faceBrush.Get();
}

BrushHandle CXTPSkinManagerMetrics::CreateTabBodyPattern() {
    CXTPSkinManagerClass* tab =
        m_manager && m_manager->GetSchema() ? m_manager->FindThemeClass(L"TAB") : nullptr;
    if (!tab || tab->GetThemeString(TABP_BODY, 0, TMT_IMAGEFILE, L"").empty())
        return BrushHandle();
    SIZE size{};
    // A failed or empty size gives no brush, and so does a failed drawing below, which discards
    // the half-drawn bitmap.
    if (!tab->GetThemePartSize(TABP_BODY, 0, nullptr, TS_TRUE, size) || size.cx <= 0 ||
        size.cy <= 0)
        return BrushHandle();
    WindowDC screen(nullptr);
    MemoryDC canvas(CreateCompatibleDC(screen.Get()));
    BitmapHandle pattern(CreateCompatibleBitmap(screen.Get(), size.cx, size.cy));
    if (!canvas || !pattern)
        return BrushHandle();
    {
        SelectedObject selected(canvas.Get(), pattern.Get());
        const RECT rect{0, 0, size.cx, size.cy};
        if (!tab->DrawThemeBackground(canvas.Get(), TABP_BODY, 0, rect))
            return BrushHandle();
    }
    // The brush keeps its own copy of the pattern's bits.
    return BrushHandle(CreatePatternBrush(pattern.Get()));
}

bool CXTPSkinManagerMetrics::IsMetricsBrush(HGDIOBJ brush) const {
    if (!brush)
        return false;
    if (brush == m_pageBrush.Get())
        return true;
    for (const BrushHandle& own : m_brushes)
        if (own.Get() == brush)
            return true;
    return false;
}

int CXTPSkinManagerMetrics::GetSystemMetric(int index) const {
    for (const SizeMetric& size : m_sizes)
        if (size.index == index)
            return size.value;
    return GetSystemMetrics(index);
}

void CXTPSkinManagerMetrics::TakeSystemColors() {
    for (int index = 0; index < ColorCount; ++index)
        m_colors[index] = GetSysColor(index);
}

void CXTPSkinManagerMetrics::TakeEdgeColors() {
    m_edgeColors = {m_colors[COLOR_BTNHIGHLIGHT], m_colors[COLOR_BTNSHADOW],
                    m_colors[COLOR_3DLIGHT], m_colors[COLOR_3DDKSHADOW]};
}

void CXTPSkinManagerMetrics::ReadSystemFontsAndSizes() {
    NONCLIENTMETRICSW nonClient{};
    nonClient.cbSize = NonClientMetricsSize;
    // Fonts are replaced only when the call succeeds; otherwise the previous ones stay.
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, NonClientMetricsSize, &nonClient, 0)) {
        m_captionFont = CreateFontFrom(nonClient.lfCaptionFont);
        m_smallCaptionFont = CreateFontFrom(nonClient.lfSmCaptionFont);
        m_menuFont = CreateFontFrom(nonClient.lfMenuFont);
    }
    int multiplier = 1;
    if (SystemParametersInfoW(SPI_GETBORDER, 0, &multiplier, 0))
        m_borderMultiplier = multiplier;
    for (SizeMetric& size : m_sizes)
        size.value = GetSystemMetrics(size.index);
    // Effective and system heights start equal; only ApplySkinSizesAndFonts moves the effective
    // ones.
    m_captionHeight = m_systemCaptionHeight = GetSystemMetrics(SM_CYCAPTION);
    m_smallCaptionHeight = m_systemSmallCaptionHeight = GetSystemMetrics(SM_CYSMCAPTION);
}

void CXTPSkinManagerMetrics::ApplySkinSizesAndFonts() {
    CXTPSkinManagerSchema* schema = m_manager->GetSchema();
    const int sysMetrics = CXTPSkinManagerSchema::ClassCodeOf(L"SYSMETRICS");
    auto readInt = [&](int property, int fallback) {
        int value = 0;
        return schema->GetIntValue(sysMetrics, 0, 0, property, value) == S_OK ? value : fallback;
    };
    // The skin's heights leave out the line that the frame draws under the caption.
    m_captionHeight = readInt(TMT_CAPTIONBARHEIGHT, m_systemCaptionHeight) + 1;
    // As with the caption height above, a skin height of 18 gives 19. A skin without one, on a
    // system height of 23, gives 24, so the extra line is added either way.
    m_smallCaptionHeight = readInt(TMT_SMCAPTIONBARHEIGHT, m_systemSmallCaptionHeight) + 1;
    // A width sets both SM_CXHSCROLL and SM_CXVSCROLL; a missing, zero or negative width leaves
    // the system's values.
    if (int width = readInt(TMT_SCROLLBARWIDTH, 0); width > 0) {
        SetSize(SM_CXHSCROLL, width);
        SetSize(SM_CXVSCROLL, width);
    }
    if (int height = readInt(TMT_SCROLLBARHEIGHT, 0); height > 0) {
        SetSize(SM_CYHSCROLL, height);
        SetSize(SM_CYVSCROLL, height);
    }
    LOGFONTW font{};
    if (schema->GetFontValue(sysMetrics, 0, 0, TMT_CAPTIONFONT, font) == S_OK)
        m_captionFont = CreateFontFrom(font);
    if (schema->GetFontValue(sysMetrics, 0, 0, TMT_SMALLCAPTIONFONT, font) == S_OK)
        m_smallCaptionFont = CreateFontFrom(font);
}

void CXTPSkinManagerMetrics::ReadSkinColors() {
    CXTPSkinManagerSchema* schema = m_manager->GetSchema();
    const int sysMetrics = CXTPSkinManagerSchema::ClassCodeOf(L"SYSMETRICS");
    for (int index = 0; index < ColorCount; ++index) {
        COLORREF color = 0;
        // Index i is read from TMT_FIRSTCOLOR + i. A skin colour has already passed the manager's
        // filter in GetColorValue, so only the table's default is filtered here and each colour is
        // filtered once.
        if (schema->GetColorValue(sysMetrics, 0, 0, TMT_FIRSTCOLOR + index, color) != S_OK) {
            color = DefaultColors[index];
            m_manager->FilterColor(color);
        }
        SetColor(index, color);
    }
}

void CXTPSkinManagerMetrics::SetColor(int index, COLORREF color) {
    // An unchanged colour keeps its brush handle; only a changed one gets a new brush. The index
    // must lie in 0 to ColorCount - 1, as ReadSkinColors ensures.
    if (m_colors[index] == color && m_brushes[index])
        return;
    m_colors[index] = color;
    m_brushes[index].Reset(CreateSolidBrush(color));
}

void CXTPSkinManagerMetrics::SetSize(int index, int value) {
    // An index not among the eight is ignored.
    for (SizeMetric& size : m_sizes)
        if (size.index == index)
            size.value = value;
}
