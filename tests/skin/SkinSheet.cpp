// Draws every class, part and state that a skin names into one sheet and
// writes it as a PNG, so that a person can look at a whole skin at once.
// usage: skin_sheet SKIN_PATH INI_FILE_NAME OUTPUT_PNG
#include <windows.h>
#include <shellapi.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "skin/SkinManagerResourceFile.h"
#include "skin/SkinUpperCase.h"
#include "tests/skin/Canvas.h"
#include "tests/skin/SheetPngFile.h"
#include "tests/skin/SkinFixture.h"

namespace {

// The sheet has a fixed width, with a label column of LabelWidth on the left; cells start right of
// it and wrap before SheetWidth - Gap. Each cell has a StateLineHeight strip under it for its
// state number, and no part shows more than MaxStates states.
constexpr int SheetWidth = 1400;
constexpr int LabelWidth = 250;
constexpr int Gap = 8;
constexpr int StateLineHeight = 14;
constexpr int TitleHeight = 30;
constexpr int MaxStates = 24;
constexpr COLORREF Paper = RGB(250, 250, 250);

// One group of cells for each section label without its state, such as "BUTTON.PUSHBUTTON";
// stateCount starts as the highest state the INI names and is raised later by the part's
// ImageCount.
struct SheetPart {
    std::wstring className;
    std::wstring label;
    int part = 0;
    int stateCount = 1;
};

// part points into the vector LayOut was given, so that vector must not grow or be moved while the
// cells are in use; main keeps it unchanged until drawing is done.
struct SheetCell {
    const SheetPart* part;
    int state;
    RECT rect;
};

// Class, part and highest state of every section of the INI text, in the
// order the text names them.
std::vector<SheetPart> PartsNamedBy(const std::wstring& skinPath, const std::wstring& iniName) {
    std::vector<SheetPart> parts;
    CXTPSkinManagerResourceFile file;
    // The INI is read a second time, straight from the skin, to get its section names in the order
    // they appear; with no file, the list is empty.
    if (!file.Open(skinPath, iniName))
        return parts;
    std::wstring line;
    while (file.ReadString(line)) {
        // Leading spaces and tabs are removed, so an indented "  [Button]" still counts as a
        // section line.
        line.erase(0, line.find_first_not_of(L" \t"));
        const size_t close = line.find(L']');
        if (line.empty() || line[0] != L'[' || close == std::wstring::npos)
            continue;
        // The text between the brackets, upper-cased, e.g. "BUTTON.PUSHBUTTON(HOT)", the form the
        // parser looks up.
        const std::wstring section = UpperCased(line.substr(1, close - 1));
        const auto address =
            CXTPSkinManagerSchema::AddressOf(CXTPSkinManagerSchema::SectionKeyOf(section.c_str()));
        const int part = address.partCode;
        const int state = address.stateCode;
        // Sections whose address has part 0, such as a class alone like "[Button]", have nothing
        // to draw for one part.
        if (part == 0)
            continue;
        // The label drops the state, so "BUTTON.PUSHBUTTON(HOT)" and "BUTTON.PUSHBUTTON" share one
        // entry whose class name is "BUTTON".
        const std::wstring label = section.substr(0, section.find(L'('));
        auto found = std::find_if(parts.begin(), parts.end(),
                                  [&](const SheetPart& known) { return known.label == label; });
        if (found == parts.end())
            found = parts.insert(parts.end(),
                                 SheetPart{label.substr(0, label.find(L'.')), label, part, 1});
        // A part first met with a state code of 3 gets stateCount 3; a later section with state 2
        // leaves it at 3.
        found->stateCount = std::max(found->stateCount, state);
    }
    return parts;
}

SIZE CellSizeOf(CXTPSkinManagerClass& themeClass, int part) {
    SIZE frame{};
    // The part's true size for state 0 sets the cell; when no size can be found the cell is 48 by
    // 24.
    if (!themeClass.GetThemePartSize(part, 0, nullptr, TS_TRUE, frame))
        return SIZE{48, 24};
    // Clamped to 24..200 wide and 16..64 tall, so a 300 by 10 image gets a 200 by 16 cell.
    return SIZE{std::clamp<LONG>(frame.cx, 24, 200), std::clamp<LONG>(frame.cy, 16, 64)};
}

std::vector<SheetCell> LayOut(std::vector<SheetPart>& parts, SkinFixture& skin, int& height) {
    std::vector<SheetCell> cells;
    int top = TitleHeight;
    for (SheetPart& part : parts) {
        CXTPSkinManagerClass* themeClass = skin.FindThemeClass(part.className.c_str());
        // A part that names state 2 but has ImageCount 5 shows 5 states; the count always ends in
        // 1..24.
        part.stateCount = std::clamp(
            std::max(part.stateCount, themeClass->GetThemeInt(part.part, 0, TMT_IMAGECOUNT, 1)), 1,
            MaxStates);
        const SIZE size = CellSizeOf(*themeClass, part.part);
        int left = LabelWidth;
        for (int state = 1; state <= part.stateCount; ++state) {
            // A new line starts once the next cell would pass SheetWidth - Gap, but never before
            // the first cell of a line, so a cell that is too wide is still placed. With 200-wide
            // cells the lefts are 250, 458, 666, 874, 1082, and the next one wraps since 1290 +
            // 200 > 1392.
            if (left + size.cx > SheetWidth - Gap && left > LabelWidth) {
                left = LabelWidth;
                top += size.cy + StateLineHeight + Gap;
            }
            cells.push_back({&part, state, {left, top, left + size.cx, top + size.cy}});
            left += size.cx + Gap;
        }
        // Each part starts below its last line with a double gap; the final top is the height the
        // canvas needs.
        top += size.cy + StateLineHeight + 2 * Gap;
    }
    height = top;
    return cells;
}

// Squares of two greys show what a part leaves transparent.
void DrawChecker(HDC dc, const RECT& rect) {
    HBRUSH dark = CreateSolidBrush(RGB(204, 204, 204));
    HBRUSH light = CreateSolidBrush(RGB(255, 255, 255));
    for (int y = rect.top; y < rect.bottom; y += 6)
        for (int x = rect.left; x < rect.right; x += 6) {
            const RECT square{x, y, std::min<LONG>(x + 6, rect.right),
                              std::min<LONG>(y + 6, rect.bottom)};
            FillRect(dc, &square, ((x - rect.left) / 6 + (y - rect.top) / 6) % 2 ? dark : light);
        }
    DeleteObject(dark);
    DeleteObject(light);
}

void DrawLabel(HDC dc, const std::wstring& text, RECT rect, UINT flags) {
    // The rectangle is a copy, so DrawTextW cannot change the caller's; DT_NOPREFIX keeps '&' in
    // names as it is.
    DrawTextW(dc, text.c_str(), -1, &rect, flags | DT_NOPREFIX | DT_SINGLELINE);
}

int DrawSheet(Canvas& canvas, SkinFixture& skin, const std::vector<SheetCell>& cells) {
    HDC dc = canvas.Dc();
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    int drawn = 0;
    // Cells of one part come one after another, so the label is drawn once, beside the first line
    // of each part.
    const SheetPart* labelled = nullptr;
    for (const SheetCell& cell : cells) {
        if (cell.part != labelled) {
            labelled = cell.part;
            SetTextColor(dc, RGB(0, 0, 0));
            DrawLabel(dc, cell.part->label + L" (" + std::to_wstring(cell.part->part) + L")",
                      {Gap, cell.rect.top, LabelWidth - Gap, cell.rect.bottom}, DT_VCENTER);
        }
        // The checker goes down first, so pixels the part leaves transparent show it.
        DrawChecker(dc, cell.rect);
        CXTPSkinManagerClass* themeClass = skin.FindThemeClass(cell.part->className.c_str());
        const bool ok = themeClass->DrawThemeBackground(dc, cell.part->part, cell.state, cell.rect);
        // The result adds 0 or 1, so drawn counts the states that drew.
        drawn += ok;
        SetTextColor(dc, ok ? RGB(90, 90, 90) : RGB(220, 0, 0));
        DrawLabel(dc, ok ? std::to_wstring(cell.state) : std::to_wstring(cell.state) + L" failed",
                  {cell.rect.left, cell.rect.bottom, cell.rect.right + Gap,
                   cell.rect.bottom + StateLineHeight},
                  DT_LEFT);
    }
    return drawn;
}

} // namespace

int main() {
    int argc = 0;
    // CommandLineToArgvW gives wide arguments; argc counts the program name, so three arguments
    // make 4.
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 4) {
        std::fprintf(stderr, "usage: skin_sheet SKIN_PATH INI_FILE_NAME OUTPUT_PNG\n");
        return 2;
    }
    const std::wstring skinPath = argv[1], iniName = argv[2], output = argv[3];
    // The arguments were copied into strings above, so the array can be freed here.
    LocalFree(argv);

    SkinFixture skin;
    // A skin that will not load ends with 1, while bad arguments ended with 2.
    if (!skin.LoadSkin(skinPath, iniName)) {
        std::fprintf(stderr, "skin_sheet: the skin cannot be loaded\n");
        return 1;
    }
    std::vector<SheetPart> parts = PartsNamedBy(skinPath, iniName);
    int height = 0;
    const std::vector<SheetCell> cells = LayOut(parts, skin, height);
    Canvas canvas(SheetWidth, height, Paper);
    const int drawn = DrawSheet(canvas, skin, cells);
    const std::wstring title = skinPath + L"  " + iniName + L":  " + std::to_wstring(parts.size()) +
                               L" parts, " + std::to_wstring(drawn) + L" of " +
                               std::to_wstring(cells.size()) + L" states drawn";
    SetTextColor(canvas.Dc(), RGB(0, 0, 0));
    // The title comes last because it reports how many states were drawn.
    DrawLabel(canvas.Dc(), title, {Gap, 4, SheetWidth - Gap, TitleHeight}, DT_LEFT);
    // GdiFlush makes sure all batched GDI drawing has reached the canvas before its pixels are
    // read.
    GdiFlush();
    if (!WriteSheetPng(output, canvas.Pixels(), canvas.Width(), canvas.Height())) {
        std::fprintf(stderr, "skin_sheet: the sheet cannot be written\n");
        return 1;
    }
    std::printf("%zu parts, %d of %zu states drawn\n", parts.size(), drawn, cells.size());
    return 0;
}
