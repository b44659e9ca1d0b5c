/*
 * Builds test skins on disk. FrameStripFile paints a 24-bit bitmap of equal frames, each in one
 * colour, and DrawingTestSkin writes images into its temporary folder before Load adds skin.ini
 * and has the fixture load it.
 */
#include "tests/skin/DrawingTestSkin.h"

std::vector<std::uint8_t> FrameStripFile(int frameWidth, int frameHeight,
                                         const std::vector<COLORREF>& frameColors,
                                         bool horizontal) {
    const int count = static_cast<int>(frameColors.size());
    const int width = horizontal ? frameWidth * count : frameWidth;
    const int height = horizontal ? frameHeight : frameHeight * count;
    return BitmapFile24(width, height, [&](int x, int y) {
        // Each pixel takes its frame's colour: horizontal frames 20 wide put x = 45 in frame 45 /
        // 20 = 2.
        return frameColors[horizontal ? x / frameWidth : y / frameHeight];
    });
}

bool DrawingTestSkin::AddImage(const std::wstring& fileName,
                               const std::vector<std::uint8_t>& bytes) {
    return WriteFileBytes(m_folder.File(fileName), bytes);
}

bool DrawingTestSkin::Load(SkinFixture& fixture, const std::string& iniText) {
    return WriteFileText(m_folder.File(L"skin.ini"), iniText) &&
           fixture.LoadSkin(m_folder.Path(), L"skin.ini");
}
