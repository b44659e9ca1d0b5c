#pragma once

#include <windows.h>

#include <array>

#include "framework/ScopedHandle.h"

class SkinManagerServices;

// The classic sunken border's four colours, taken from the skin's system colours.
struct EdgeColors {
    COLORREF highlight = 0;
    COLORREF shadow = 0;
    COLORREF light = 0;
    COLORREF darkShadow = 0;
};

// The skin's system colours, their brushes, the caption and menu fonts and the
// frame and scroll-bar sizes. While a skin is loaded they stand in for the
// system's own; without one the colours are the system's.
class CXTPSkinManagerMetrics {
public:
    static constexpr int ColorCount = 31;

    explicit CXTPSkinManagerMetrics(SkinManagerServices* manager);
    virtual ~CXTPSkinManagerMetrics() = default;
    CXTPSkinManagerMetrics(const CXTPSkinManagerMetrics&) = delete;
    CXTPSkinManagerMetrics& operator=(const CXTPSkinManagerMetrics&) = delete;

    // Takes everything anew from the manager's skin, or only the system's
    // colours when no skin is loaded.
    virtual void ReloadMetrics();

    // The colour of a system colour index; 0 for an index outside 0 to 30.
    COLORREF GetColor(int index) const;
    // The solid brush of a system colour index; none while no skin is loaded.
    HBRUSH GetBrush(int index) const;
    // Brushes of ours that nobody else may delete.
    bool IsMetricsBrush(HGDIOBJ brush) const;
    HBRUSH GetFaceBrush() const { return m_faceBrush.Get(); }
    // The background of property-sheet pages: the skin's tab body image as a
    // pattern at its own size, made on first request and kept until the skin
    // changes; the face brush when the skin has no such image.
    HBRUSH GetPropertyPageBrush();
    const EdgeColors& GetEdgeColors() const { return m_edgeColors; }

    HFONT GetCaptionFont() const { return m_captionFont.Get(); }
    HFONT GetSmallCaptionFont() const { return m_smallCaptionFont.Get(); }
    HFONT GetMenuFont() const { return m_menuFont.Get(); }

    // SM_CXBORDER, SM_CYBORDER, SM_CXEDGE, SM_CYEDGE and the four scroll-bar
    // sizes as the skin has them; any other index is the system's own.
    int GetSystemMetric(int index) const;
    int GetBorderMultiplier() const { return m_borderMultiplier; }

    // Caption heights in effect (the skin's when metrics are skinned) and the
    // system's own.
    int GetCaptionHeight() const { return m_captionHeight; }
    int GetSmallCaptionHeight() const { return m_smallCaptionHeight; }
    int GetSystemCaptionHeight() const { return m_systemCaptionHeight; }
    int GetSystemSmallCaptionHeight() const { return m_systemSmallCaptionHeight; }

private:
    struct SizeMetric {
        int index;
        int value;
    };

    void TakeSystemColors();
    void TakeEdgeColors();
    void ReadSystemFontsAndSizes();
    void ApplySkinSizesAndFonts();
    void ReadSkinColors();
    void SetColor(int index, COLORREF color);
    void SetSize(int index, int value);
    BrushHandle CreateTabBodyPattern();

    SkinManagerServices* m_manager;
    std::array<COLORREF, ColorCount> m_colors{};
    std::array<BrushHandle, ColorCount> m_brushes;
    BrushHandle m_faceBrush;
    BrushHandle m_pageBrush;
    bool m_pageBrushMade = false;
    EdgeColors m_edgeColors;
    FontHandle m_captionFont;
    FontHandle m_smallCaptionFont;
    FontHandle m_menuFont;
    int m_borderMultiplier = 1;
    std::array<SizeMetric, 8> m_sizes;
    int m_captionHeight = 0;
    int m_smallCaptionHeight = 0;
    int m_systemCaptionHeight = 0;
    int m_systemSmallCaptionHeight = 0;
};
