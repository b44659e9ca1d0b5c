#include "tests/skin/DrawingTestSkin.h"

namespace {

void AppendLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

} // namespace

std::vector<std::uint8_t> BitmapFile24(int width, int height,
                                       const std::function<COLORREF(int x, int y)>& pixel) {
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(height);
    std::vector<std::uint8_t> bytes{'B', 'M'};
    AppendLittleEndian(bytes, 14 + 40 + pixelBytes, 4);
    AppendLittleEndian(bytes, 0, 4);
    AppendLittleEndian(bytes, 14 + 40, 4);
    AppendLittleEndian(bytes, 40, 4);
    AppendLittleEndian(bytes, static_cast<std::uint32_t>(width), 4);
    AppendLittleEndian(bytes, static_cast<std::uint32_t>(height), 4);
    AppendLittleEndian(bytes, 1, 2);
    AppendLittleEndian(bytes, 24, 2);
    AppendLittleEndian(bytes, BI_RGB, 4);
    AppendLittleEndian(bytes, pixelBytes, 4);
    for (int field = 0; field < 4; ++field)
        AppendLittleEndian(bytes, 0, 4);
    for (int row = height - 1; row >= 0; --row) {
        for (int x = 0; x < width; ++x) {
            const COLORREF color = pixel(x, row);
            bytes.push_back(GetBValue(color));
            bytes.push_back(GetGValue(color));
            bytes.push_back(GetRValue(color));
        }
        bytes.resize(bytes.size() + (rowBytes - static_cast<std::uint32_t>(width) * 3));
    }
    return bytes;
}

std::vector<std::uint8_t> FrameStripFile(int frameWidth, int frameHeight,
                                         const std::vector<COLORREF>& frameColors,
                                         bool horizontal) {
    const int count = static_cast<int>(frameColors.size());
    const int width = horizontal ? frameWidth * count : frameWidth;
    const int height = horizontal ? frameHeight : frameHeight * count;
    return BitmapFile24(width, height, [&](int x, int y) {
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
