/*
 * Builds and caches window shapes that cut a skin's transparent caption corners away.
 * FindFrameRegion looks for a record of the caption height and tool-window flag; failing that, it
 * renders the first active caption frame onto a key colour at that height, reads the pixels back
 * and scans the corners into row regions. ComputeFrameRegion subtracts those corners and any fully
 * transparent top rows from a full window rectangle. ComputeFrameRegion, ReloadMetrics and
 * GetFrameRegionCount hold the schema's drawing lock around the cache.
 */
#include <windows.h>
#include <commctrl.h>
#include <vssym32.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/DeviceContext.h"
#include "skin/DibSection.h"
#include "skin/FrameRegion.h"
#include "skin/SkinFrameServices.h"
#include "skin/SkinImage.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerSchema.h"
#include "skin/SkinManagerServices.h"
#include "skin/hooks/MultiMonitor.h"

namespace {

// The key colour when the skin names none; the render is filled with it, so pixels the image
// leaves untouched read as key.
constexpr COLORREF Magenta = RGB(255, 0, 255);

// The caption's first frame drawn the way the window's caption will be, on
// the key colour, read back as pixels.
struct CaptionRender {
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;
    COLORREF keyColor = Magenta;

    bool IsKey(int x, int y) const {
        // Row-major index; the products are taken in size_t so they cannot overflow an int.
        return DibSection::ToColorRef(pixels[size_t(y) * size_t(width) + size_t(x)]) == keyColor;
    }
};

bool RenderCaption(CXTPSkinImage& image, const RECT& source, RECT margins, COLORREF transparent,
                   CaptionRender& render) {
    DWORD* bits = nullptr;
    BitmapHandle bitmap(DibSection::Create32(render.width, render.height, &bits));
    MemoryDC dc(CreateCompatibleDC(nullptr));
    if (!bitmap || !dc)
        return false;
    {
        SelectedObject selected(dc.Get(), bitmap.Get());
        BrushHandle key(CreateSolidBrush(render.keyColor));
        const RECT area{0, 0, render.width, render.height};
        FillRect(dc.Get(), &area, key.Get());
        // The bottom margin is clamped so the two margins fit the render height: with height 20
        // and top 15, a bottom of 10 becomes 5.
        margins.bottom =
            std::max<LONG>(0, std::min<LONG>(margins.bottom, render.height - margins.top));
        image.PaintImage(dc.Get(), area, source, margins, transparent, ST_STRETCH, false);
        // Pending GDI drawing is flushed before the pixels are read.
        GdiFlush();
    }
    // The bitmap was deselected at the end of the block, before GetDIBits reads it.
    return DibSection::ReadPixels(bitmap.Get(), render.width, render.height, render.pixels);
}

// The first row becomes the region; later rows are ORed into it.
void AddRow(RegionHandle& region, int left, int right, int y) {
    RegionHandle row(CreateRectRgn(left, y, right, y + 1));
    if (!region)
        region = std::move(row);
    else
        CombineRgn(region.Get(), region.Get(), row.Get(), RGN_OR);
}

void ScanCorners(const CaptionRender& render, FRAMEREGION& record) {
    const int leftWidth = record.cornerWidths.left;
    const int rightWidth = record.cornerWidths.right;
    const int rightStart = render.width - rightWidth;
    bool transparentSoFar = true;
    for (int y = 0; y < render.height; ++y) {
        int run = 0;
        // Left corner: only the run of key pixels touching the left edge, within the corner width,
        // is cut.
        while (run < leftWidth && render.IsKey(run, y))
            ++run;
        if (run > 0)
            AddRow(record.leftCorner, 0, run, y);
        // Right corner: every key run inside the corner counts, scanned from right to left and
        // stored relative to the corner's left edge. Example: width 100, corner 10, key at x 97 to
        // 99 gives the row 7 to 10.
        for (int x = render.width - 1; x >= rightStart;) {
            if (!render.IsKey(x, y)) {
                --x;
                continue;
            }
            const int runEnd = x + 1;
            while (x >= rightStart && render.IsKey(x, y))
                --x;
            AddRow(record.rightCorner, x + 1 - rightStart, runEnd - rightStart, y);
        }
        // Rows between the corners count only while every row from the top has been all key; the
        // first row with any caption pixel stops the count for good.
        for (int x = leftWidth; transparentSoFar && x < rightStart; ++x)
            transparentSoFar = render.IsKey(x, y);
        if (transparentSoFar)
            ++record.transparentRows;
    }
}

std::unique_ptr<FRAMEREGION> MakeFrameRegion(CXTPSkinManagerClass& windowClass, int topHeight,
                                             bool toolWindow, int windowWidth) {
    const int part = toolWindow ? WP_SMALLCAPTION : WP_CAPTION;
    const std::wstring file = windowClass.GetThemeString(part, FS_ACTIVE, TMT_IMAGEFILE, L"");
    CXTPSkinImage* image = file.empty() ? nullptr : windowClass.GetImage(file);
    const int imageCount = windowClass.GetThemeInt(part, FS_ACTIVE, TMT_IMAGECOUNT, 1);
    // Without a usable image, frame count or caption height there is no record, and the window
    // stays rectangular.
    if (!image || image->GetWidth() <= 0 || image->GetHeight() <= 0 || imageCount <= 0 ||
        topHeight <= 0)
        return nullptr;

    // Key transparency applies only to an image without alpha that asks for it; otherwise magenta
    // is the key.
    const bool keyed =
        !image->IsAlpha() && windowClass.GetThemeBool(part, FS_ACTIVE, TMT_TRANSPARENT, FALSE);
    CaptionRender render;
    render.keyColor =
        keyed ? windowClass.GetThemeColor(part, FS_ACTIVE, TMT_TRANSPARENTCOLOR, Magenta) : Magenta;
    render.width = image->GetWidth();
    render.height = topHeight;
    const RECT margins = windowClass.GetThemeRect(part, FS_ACTIVE, TMT_SIZINGMARGINS, {});

    auto record = std::make_unique<FRAMEREGION>();
    record->topHeight = topHeight;
    record->toolWindow = toolWindow;
    // Negative corner widths clamp to 0.
    record->cornerWidths = RECT{std::max<LONG>(0, margins.left), margins.top,
                                std::max<LONG>(0, margins.right), margins.bottom};
    const int cornersWidth = record->cornerWidths.left + record->cornerWidths.right;
    // Example: corners of 10 and 20 on a 15-wide window give render width 15, left 15 * 10 / 30 =
    // 5, right 10.
    if (windowWidth < cornersWidth) {
        // Both corners share the narrow window as the stretched caption does.
        render.width = std::max(windowWidth, 0);
        record->cornerWidths.left = MulDiv(render.width, record->cornerWidths.left, cornersWidth);
        record->cornerWidths.right = render.width - record->cornerWidths.left;
        record->temporary = true;
    }
    // A caption narrower than its corners leaves nothing to scan.
    record->cornerWidths.right = std::min<LONG>(record->cornerWidths.right, render.width);
    record->cornerWidths.left =
        std::min<LONG>(record->cornerWidths.left, render.width - record->cornerWidths.right);
    // Zero width returns the record with empty corners and no rows.
    if (render.width <= 0)
        return record;

    // The source is the image's first frame; its frames are stacked vertically.
    const RECT source{0, 0, image->GetWidth(), image->GetHeight() / imageCount};
    image->SetMirrorImage(windowClass.GetThemeBool(part, FS_ACTIVE, TMT_MIRRORIMAGE, TRUE));
    if (!RenderCaption(*image, source, margins,
                       keyed ? render.keyColor : CXTPSkinImage::NoTransparentColor, render))
        return nullptr;
    ScanCorners(render, *record);
    return record;
}

HRGN MaximizedRegion(HWND window, int border, SIZE size) {
    const RECT workArea = GetMultiMonitor().GetWorkArea(window);
    // Example with border 8 and width 1000: equal to the work area, the rectangle runs from 8 to
    // 1016; otherwise from 8 to 992.
    if (workArea.right - workArea.left == size.cx)
        return CreateRectRgn(border, border, size.cx + 2 * border, size.cy + 2 * border);
    return CreateRectRgn(border, border, size.cx - border, size.cy - border);
}

void Subtract(HRGN region, HRGN part) {
    CombineRgn(region, region, part, RGN_DIFF);
}

} // namespace

FRAMEREGION* CXTPSkinManagerSchema::FindFrameRegion(int topHeight, bool toolWindow,
                                                    int windowWidth) {
    // Only the first record with this height and flag is checked; a window narrower than its
    // corners falls through to a new, temporary record.
    for (const auto& record : m_frameRegions) {
        if (record->topHeight != topHeight || record->toolWindow != toolWindow)
            continue;
        if (windowWidth >= record->cornerWidths.left + record->cornerWidths.right)
            return record.get();
        break;
    }
    CXTPSkinManagerClass* windowClass = m_manager ? m_manager->FindThemeClass(L"WINDOW") : nullptr;
    if (!windowClass)
        return nullptr;
    std::unique_ptr<FRAMEREGION> record =
        MakeFrameRegion(*windowClass, topHeight, toolWindow, windowWidth);
    if (!record)
        return nullptr;
    // A temporary record is handed out without being cached, and the caller deletes it.
    if (record->temporary)
        return record.release();
    m_frameRegions.push_back(std::move(record));
    return m_frameRegions.back().get();
}

HRGN CXTPSkinManagerSchema::ComputeFrameRegion(SkinFrameServices& frame, SIZE windowSize) {
    const DWORD style = frame.GetFrameStyle();
    const RECT borders = frame.GetFrameBorders();
    if ((style & WS_MAXIMIZE) && !(style & WS_CHILD))
        return MaximizedRegion(frame.GetFrameWindow(), borders.left, windowSize);

    RegionHandle region(CreateRectRgn(0, 0, windowSize.cx, windowSize.cy));
    // Guards the cache that FindFrameRegion reads and extends.
    std::lock_guard<std::recursive_mutex> lock(m_drawingLock);
    FRAMEREGION* record = FindFrameRegion(
        borders.top, (frame.GetFrameExStyle() & WS_EX_TOOLWINDOW) != 0, windowSize.cx);
    if (!record)
        return region.Release();
    // A temporary record is ours to delete once its corners are cut.
    std::unique_ptr<FRAMEREGION> temporary(record->temporary ? record : nullptr);
    const int rightWidth = record->cornerWidths.right;
    if (record->leftCorner)
        Subtract(region.Get(), record->leftCorner.Get());
    if (record->rightCorner) {
        RegionHandle right(CreateRectRgn(0, 0, 0, 0));
        // The corner is copied before it is moved, so the cached region keeps its corner-relative
        // place; on a 300-wide window with a 12-pixel corner the copy moves by 288.
        CombineRgn(right.Get(), record->rightCorner.Get(), nullptr, RGN_COPY);
        OffsetRgn(right.Get(), windowSize.cx - rightWidth, 0);
        Subtract(region.Get(), right.Get());
    }
    if (record->transparentRows > 0) {
        // Rows are cut only between the corners, which have their own shapes.
        RegionHandle rows(CreateRectRgn(record->cornerWidths.left, 0, windowSize.cx - rightWidth,
                                        record->transparentRows));
        Subtract(region.Get(), rows.Get());
    }
    return region.Release();
}

void CXTPSkinManagerSchema::ReloadMetrics() {
    std::lock_guard<std::recursive_mutex> lock(m_drawingLock);
    // The next shape request renders the captions again.
    m_frameRegions.clear();
}

std::size_t CXTPSkinManagerSchema::GetFrameRegionCount() {
    std::lock_guard<std::recursive_mutex> lock(m_drawingLock);
    return m_frameRegions.size();
}
