/*
 * Tests CXTPSkinImage loading from files and module resources, and CreateBitmapFromPackedDib's
 * checks on packed bitmaps. File tests write encoded bytes into a temporary folder and load them
 * with a SkinFixture as the image's manager. Each image is drawn at its own size over a fixed
 * backdrop, and every pixel is compared with its source pixel, composited over the backdrop when
 * the image has alpha. Further tests read back the stored pixels to check premultiplication, with
 * and without a skin that declares its images premultiplied, and load every named bitmap of the
 * platform's light visual style.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <memory>
#include <string>

#include "skin/DibSection.h"
#include "skin/PackedDib.h"
#include "skin/SkinImage.h"
#include "tests/skin/Canvas.h"
#include "tests/skin/ImageTestFiles.h"
#include "tests/skin/SkinFixture.h"
#include "tests/skin/SkinTestFiles.h"

namespace {

// Fill under every drawn image; translucent pixels are expected to blend with it.
constexpr COLORREF Backdrop = RGB(0x12, 0x34, 0x56);

COLORREF ColorOf(DWORD pixel) {
    return DibSection::ToColorRef(pixel);
}

// Each channel may differ by up to tolerance; with 2, 0x80 against 0x82 passes and 0x83 does not.
bool Near(COLORREF actual, COLORREF expected, int tolerance) {
    return std::abs(GetRValue(actual) - GetRValue(expected)) <= tolerance &&
           std::abs(GetGValue(actual) - GetGValue(expected)) <= tolerance &&
           std::abs(GetBValue(actual) - GetBValue(expected)) <= tolerance;
}

// Pixel over an opaque backdrop, as a premultiplied blend draws it.
COLORREF Composited(DWORD pixel, COLORREF backdrop) {
    // The pixel is taken as straight colour with alpha in its top byte. Each channel is rounded by
    // adding 127 before dividing. For example a channel of 255 at alpha 128 over a backdrop
    // channel of 18 gives (255*128 + 18*127 + 127) / 255 = 137.
    const int alpha = int(pixel >> 24);
    const auto channel = [&](int value, int under) {
        return (value * alpha + under * (255 - alpha) + 127) / 255;
    };
    return RGB(channel(GetRValue(ColorOf(pixel)), GetRValue(backdrop)),
               channel(GetGValue(ColorOf(pixel)), GetGValue(backdrop)),
               channel(GetBValue(ColorOf(pixel)), GetBValue(backdrop)));
}

class SkinImageLoadTest : public ::testing::Test {
protected:
    std::unique_ptr<CXTPSkinImage> LoadFile(const std::wstring& name,
                                            const std::vector<std::uint8_t>& bytes) {
        const std::wstring path = folder.File(name);
        // EXPECT rather than ASSERT, so a failed write still goes on to the load, which then
        // fails.
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        auto image = std::make_unique<CXTPSkinImage>(&manager);
        // A failed load gives null, which the tests compare against.
        if (!image->LoadFromFile(path.c_str()))
            return nullptr;
        return image;
    }

    // Draws the whole image at its own size onto a canvas of the backdrop.
    static void DrawWhole(CXTPSkinImage& image, Canvas& canvas) {
        const RECT bounds{0, 0, image.GetWidth(), image.GetHeight()};
        // Source and destination are the same full-size rectangle, so nothing is stretched, and
        // NoTransparentColor keys out no colour.
        image.PaintImage(canvas.Dc(), bounds, bounds, RECT{}, CXTPSkinImage::NoTransparentColor, 1,
                         false);
    }

    // No skin is loaded unless a test loads one, so its schema is null until then.
    SkinFixture manager;
    TemporaryFolder folder;
};

struct DrawnCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    // What IsAlpha must report after loading.
    bool alpha;
    // Source pixels in top-down row order, alpha in the top byte; pixel i lies at column i %
    // width, row i / width.
    Pixels pixels;
    // What each pixel looks like on the backdrop, when that differs from the pixel.
    Pixels expected;
};

// Bottom rows opaque, top rows clear: a bottom-up bitmap holds the opaque
// pixels first in memory.
Pixels HalfOpaqueHalfClear() {
    Pixels pixels = DistinctPixels(4, 4);
    // Indices 0 to 7 are the top two rows of the 4-wide image.
    for (size_t i = 0; i < 8; ++i)
        pixels[i] &= 0x00FFFFFF;
    return pixels;
}

std::vector<DrawnCase> DrawnCases() {
    const Pixels colors = DistinctPixels(5, 3);
    // Alpha values 0x80, 0xFF, 0x00, 0x40, 0xC0 and 0xFF, covering clear, opaque and partial.
    const Pixels translucent = {0x80FF0000, 0xFF00FF00, 0x000000FF,
                                0x40FFFFFF, 0xC0102030, 0xFF000000};
    const Pixels clearAndRed = {0x00FFFFFF, 0xFFFF0000, 0x80FF0000, 0x00000000};
    // The same green as the background colour given to rgbaBackground, so the expected flattened
    // pixels can use it.
    const DWORD green = 0x0000C000;
    // Fields as the cases use them: width, height, colour type, bit depth, pixels, background
    // colour, gamma, interlaced.
    PngDescription rgb{5, 3, PNG_COLOR_TYPE_RGB, 8, colors, {}, {}, false};
    PngDescription rgba{3, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, translucent, {}, {}, false};
    PngDescription rgbaBackground{
        2, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, clearAndRed, RGB(0, 0xC0, 0), {}, false};
    PngDescription palette{3, 2, PNG_COLOR_TYPE_PALETTE, 8, translucent, {}, {}, false};
    PngDescription grey{
        2,  2,    PNG_COLOR_TYPE_GRAY, 8, {0xFF400000, 0xFF800000, 0xFFC00000, 0xFFFF0000}, {},
        {}, false};
    PngDescription interlaced{3, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, translucent, {}, {}, true};
    PngDescription deep{3, 2, PNG_COLOR_TYPE_RGB_ALPHA, 16, translucent, {}, {}, false};
    const Pixels blackAndWhite = {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000,
                                  0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF,
                                  0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFF000000};
    PngDescription oneBit{6, 2, PNG_COLOR_TYPE_GRAY, 1, blackAndWhite, {}, {}, false};
    PngDescription linear{2, 1, PNG_COLOR_TYPE_RGB, 8, {0xFF404040, 0xFFFF0000}, {}, 1.0, false};
    return {
        {"bmp24", MakeBitmapFile(5, 3, 24, colors), false, colors, {}},
        {"bmp8", MakeBitmapFile(5, 3, 8, colors), false, colors, {}},
        {"bmp32_zero_alpha",
         MakeBitmapFile(5, 3, 32, DistinctPixels(5, 3, 0)),
         false,
         DistinctPixels(5, 3, 0),
         {}},
        {"bmp32_opaque", MakeBitmapFile(5, 3, 32, colors), false, colors, {}},
        {"bmp32_translucent", MakeBitmapFile(3, 2, 32, translucent), true, translucent, {}},
        {"bmp32_opaque_then_clear",
         MakeBitmapFile(4, 4, 32, HalfOpaqueHalfClear()),
         true,
         HalfOpaqueHalfClear(),
         {}},
        {"png_rgb", EncodePng(rgb), false, colors, {}},
        {"png_rgba", EncodePng(rgba), true, translucent, {}},
        {"png_background",
         EncodePng(rgbaBackground),
         false,
         clearAndRed,
         {0xFF000000 | green, 0xFFFF0000, 0xFF806000, 0xFF000000 | green}},
        {"png_palette_trns", EncodePng(palette), true, translucent, {}},
        {"png_grey", EncodePng(grey), false, {0xFF404040, 0xFF808080, 0xFFC0C0C0, 0xFFFFFFFF}, {}},
        {"png_interlaced", EncodePng(interlaced), true, translucent, {}},
        {"png_16_bit", EncodePng(deep), true, translucent, {}},
        {"png_grey_1_bit", EncodePng(oneBit), false, blackAndWhite, {}},
        // Linear samples brought to a screen gamma of 2.2: 64 becomes 136.
        {"png_gamma", EncodePng(linear), false, {0xFF404040, 0xFFFF0000}, {0xFF888888, 0xFFFF0000}},
    };
}

} // namespace

TEST_F(SkinImageLoadTest, FilesLoadAndDrawWithOrWithoutAlpha) {
    for (const DrawnCase& test : DrawnCases()) {
        SCOPED_TRACE(test.name);
        ASSERT_FALSE(test.bytes.empty());
        // Case names are ASCII, so widening each char gives the file name.
        auto image = LoadFile(std::wstring(test.name, test.name + strlen(test.name)), test.bytes);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->IsAlpha(), test.alpha);
        const int width = image->GetWidth();
        // Checked first, so the pixel loop never indexes beyond the case's pixels.
        ASSERT_EQ(size_t(width * image->GetHeight()), test.pixels.size());
        Canvas canvas(width, image->GetHeight(), Backdrop);
        DrawWhole(*image, canvas);
        for (size_t i = 0; i < test.pixels.size(); ++i) {
            const int x = int(i) % width, y = int(i) / width;
            COLORREF expected =
                test.alpha ? Composited(test.pixels[i], Backdrop) : ColorOf(test.pixels[i]);
            // A case with its own expected pixels overrides both the composited and the plain
            // colour.
            if (!test.expected.empty())
                expected = ColorOf(test.expected[i]);
            EXPECT_TRUE(Near(canvas.At(x, y), expected, 2))
                << "pixel " << x << "," << y << " is " << std::hex << canvas.At(x, y) << " not "
                << expected;
        }
    }
}

TEST_F(SkinImageLoadTest, FilesThatAreNoImageGiveNone) {
    std::vector<std::uint8_t> png =
        EncodePng({2, 2, PNG_COLOR_TYPE_RGB, 8, DistinctPixels(2, 2), {}, {}, false});
    // Half a PNG, a bitmap cut to 30 bytes and an empty file must each load as no image.
    png.resize(png.size() / 2);
    std::vector<std::uint8_t> bmp = MakeBitmapFile(4, 4, 24, DistinctPixels(4, 4));
    bmp.resize(30);
    EXPECT_EQ(LoadFile(L"truncated.png", png), nullptr);
    EXPECT_EQ(LoadFile(L"truncated.bmp", bmp), nullptr);
    EXPECT_EQ(LoadFile(L"empty.bmp", {}), nullptr);
    CXTPSkinImage image(&manager);
    EXPECT_FALSE(image.LoadFromFile(folder.File(L"missing.bmp").c_str()));
    // A file that cannot be opened leaves no bitmap behind.
    EXPECT_EQ(image.GetBitmap(), nullptr);
}

TEST_F(SkinImageLoadTest, ResourcesLoadAsPngOrBitmap) {
    const Pixels colors = DistinctPixels(6, 4);
    const Pixels translucent = {0x80FF0000, 0xFF00FF00, 0x000000FF, 0x40FFFFFF};
    std::vector<std::uint8_t> shortDib = MakePackedDib(6, 4, 24, colors);
    // One byte less than its header describes.
    shortDib.pop_back();
    // Does not start with the PNG signature.
    std::vector<std::uint8_t> notPng = {'n', 'o', 't', ' ', 'p', 'n', 'g', '!', 0, 0};
    const std::wstring modulePath = folder.File(L"images.cjstyles");
    // Resources are written into a copy of the module at TextSkinModulePath. BLUE_FALLBACK_BMP
    // exists both as an undecodable PNG resource and as a valid bitmap resource.
    ASSERT_TRUE(WriteImageModule(
        TextSkinModulePath().c_str(), modulePath.c_str(),
        {{RT_BITMAP, L"BLUE_OPAQUE_BMP", MakePackedDib(6, 4, 24, colors)},
         {RT_BITMAP, L"BLUE_PALETTE_BMP", MakePackedDib(6, 4, 8, colors)},
         {RT_BITMAP, L"BLUE_ALPHA_BMP", MakePackedDib(2, 2, 32, translucent)},
         {RT_BITMAP, L"BLUE_SHORT_BMP", shortDib},
         {L"PNG", L"BLUE_ALPHA_PNG",
          EncodePng({2, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, translucent, {}, {}, false})},
         {L"PNG", L"BLUE_FALLBACK_BMP", notPng},
         {RT_BITMAP, L"BLUE_FALLBACK_BMP", MakePackedDib(6, 4, 24, colors)}}));
    // LOAD_LIBRARY_AS_DATAFILE maps the module for its resources only; none of its code runs.
    ModuleHandle module(LoadLibraryExW(modulePath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(module);

    struct ResourceCase {
        const wchar_t* name;
        bool loads;
        bool alpha;
        int width;
    };
    const ResourceCase cases[] = {
        {L"BLUE_OPAQUE_BMP", true, false, 6},   {L"BLUE_PALETTE_BMP", true, false, 6},
        {L"BLUE_ALPHA_BMP", true, true, 2},     {L"blue_alpha_png", true, true, 2},
        {L"BLUE_FALLBACK_BMP", true, false, 6}, {L"BLUE_SHORT_BMP", false, false, 0},
        {L"BLUE_MISSING_BMP", false, false, 0},
    };
    for (const ResourceCase& test : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(test.name)));
        CXTPSkinImage image(&manager);
        ASSERT_EQ(image.LoadFromResource(module.Get(), test.name), test.loads);
        // A refused or missing resource leaves no alpha and a width of 0.
        EXPECT_EQ(image.IsAlpha(), test.alpha);
        EXPECT_EQ(image.GetWidth(), test.width);
        // Only the opaque 6x4 images, all built from colors, are drawn and compared exactly.
        if (!test.loads || test.alpha)
            continue;
        Canvas canvas(6, 4, Backdrop);
        DrawWhole(image, canvas);
        for (int i = 0; i < 24; ++i)
            EXPECT_EQ(canvas.At(i % 6, i / 6), ColorOf(colors[size_t(i)])) << i;
    }
}

TEST(PackedDibTest, DataShorterThanItsHeaderSaysIsRefused) {
    const Pixels colors = DistinctPixels(5, 3);
    const std::vector<std::uint8_t> dib24 = MakePackedDib(5, 3, 24, colors);
    const std::vector<std::uint8_t> dib8 = MakePackedDib(5, 3, 8, colors);
    // Takes its own copy of the bytes and changes the header at their start in place.
    const auto withHeader = [](std::vector<std::uint8_t> bytes, auto change) {
        change(*reinterpret_cast<BITMAPINFOHEADER*>(bytes.data()));
        return bytes;
    };
    const auto cut = [](std::vector<std::uint8_t> bytes, size_t size) {
        bytes.resize(size);
        return bytes;
    };
    struct DibCase {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool loads;
    };
    const DibCase cases[] = {
        {"exact 24-bit", dib24, true},
        {"one byte short", cut(dib24, dib24.size() - 1), false},
        {"header only", cut(dib24, sizeof(BITMAPINFOHEADER)), false},
        {"half a header", cut(dib24, 20), false},
        {"exact 8-bit", dib8, true},
        {"palette without pixels", cut(dib8, sizeof(BITMAPINFOHEADER) + 15 * 4), false},
        {"taller than the data", withHeader(dib24, [](BITMAPINFOHEADER& h) { h.biHeight = 4; }),
         false},
        {"top-down", withHeader(dib24, [](BITMAPINFOHEADER& h) { h.biHeight = -3; }), true},
        {"absurd width", withHeader(dib24, [](BITMAPINFOHEADER& h) { h.biWidth = 0x7FFFFFFF; }),
         false},
        {"absurd negative height",
         withHeader(dib24, [](BITMAPINFOHEADER& h) { h.biHeight = LONG(0x80000000); }), false},
        {"zero width", withHeader(dib24, [](BITMAPINFOHEADER& h) { h.biWidth = 0; }), false},
        {"header size beyond data",
         withHeader(dib24, [](BITMAPINFOHEADER& h) { h.biSize = 0x10000; }), false},
        {"run-length compressed",
         withHeader(dib8, [](BITMAPINFOHEADER& h) { h.biCompression = BI_RLE8; }), false},
        {"odd bit count", withHeader(dib24, [](BITMAPINFOHEADER& h) { h.biBitCount = 7; }), false},
        {"palette larger than the depth",
         withHeader(dib8, [](BITMAPINFOHEADER& h) { h.biClrUsed = 257; }), false},
    };
    for (const DibCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Starts true in every case, so the check below shows that the function clears it both on
        // refusal and for the 24-bit and 8-bit data.
        bool alpha = true;
        BitmapHandle bitmap(CreateBitmapFromPackedDib(test.bytes.data(), test.bytes.size(), alpha));
        EXPECT_EQ(bool(bitmap), test.loads);
        EXPECT_FALSE(alpha);
    }
}

TEST_F(SkinImageLoadTest, TranslucentPixelsArePremultipliedOnce) {
    const Pixels pixels = {0x80FF8040, 0xFF204060, 0x00FFFFFF, 0x40808080};
    auto image = LoadFile(L"premultiplied.bmp", MakeBitmapFile(2, 2, 32, pixels));
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->IsAlpha());
    std::vector<DWORD> stored;
    ASSERT_TRUE(DibSection::ReadPixels(image->GetBitmap(), 2, 2, stored));
    // Each channel is scaled by alpha once: at 0x80, 0xFF becomes 0x80, 0x80 becomes 0x40 and 0x40
    // becomes 0x20. Scaling twice would halve them again.
    EXPECT_EQ(stored[0], 0x80804020u);
    EXPECT_EQ(stored[1], 0xFF204060u);
    // Alpha 0 clears the colour; at alpha 0x40, 0x80 becomes 0x20.
    EXPECT_EQ(stored[2], 0x00000000u);
    EXPECT_EQ(stored[3], 0x40202020u);
}

TEST_F(SkinImageLoadTest, SkinsThatDeclarePremultipliedImagesKeepTheirPixels) {
    // A skin whose INI sets AlphaLevel to 255 in its Documentation section; the schema then
    // reports that images are not to be premultiplied.
    ASSERT_TRUE(WriteFileText(folder.File(L"premultiplied.ini"),
                              "[Documentation]\r\nAlphaLevel = 255\r\n"));
    ASSERT_TRUE(manager.LoadSkin(folder.Path(), L"premultiplied.ini"));
    ASSERT_FALSE(manager.GetSchema()->GetPremultiplyImages());
    // Stored as they stand, and blended as they stand even when every pixel
    // is transparent.
    const Pixels pixels = {0x80402010, 0xFF204060, 0x00000000, 0x40101010};
    auto image = LoadFile(L"kept.bmp", MakeBitmapFile(2, 2, 32, pixels));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->IsAlpha());
    std::vector<DWORD> stored;
    ASSERT_TRUE(DibSection::ReadPixels(image->GetBitmap(), 2, 2, stored));
    EXPECT_EQ(stored, pixels);
    // Every alpha byte is zero, yet this loads with alpha, unlike the bmp32_zero_alpha case, which
    // is loaded with no skin.
    auto clear = LoadFile(L"clear.bmp", MakeBitmapFile(2, 2, 32, Pixels(4, 0x00102030)));
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(clear->IsAlpha());
}

TEST_F(SkinImageLoadTest, EveryBitmapOfThePlatformLightStyleLoads) {
    // Depends on the platform's light visual style being present at this path.
    ModuleHandle module(LoadLibraryExW(L"C:\\windows\\resources\\themes\\light\\light.msstyles",
                                       nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(module);
    std::vector<std::wstring> names;
    // Collects only string-named bitmaps into the vector passed as the last argument; returning
    // TRUE keeps the enumeration going.
    EnumResourceNamesW(
        module.Get(), RT_BITMAP,
        [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) -> BOOL {
            if (!IS_INTRESOURCE(name))
                reinterpret_cast<std::vector<std::wstring>*>(found)->push_back(name);
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&names));
    // More than 100 names, so a wrong file or an empty enumeration fails here.
    ASSERT_GT(names.size(), 100u);
    int alphaImages = 0;
    for (const std::wstring& name : names) {
        SCOPED_TRACE(testing::PrintToString(name));
        HRSRC resource = FindResourceW(module.Get(), name.c_str(), RT_BITMAP);
        // The header is read straight from the resource, so the loaded size can be checked against
        // it.
        const auto* header = static_cast<const BITMAPINFOHEADER*>(
            LockResource(LoadResource(module.Get(), resource)));
        ASSERT_NE(header, nullptr);
        CXTPSkinImage image(&manager);
        ASSERT_TRUE(image.LoadFromResource(module.Get(), name.c_str()));
        EXPECT_EQ(image.GetWidth(), header->biWidth);
        // The absolute value, because a negative height marks a top-down bitmap.
        EXPECT_EQ(image.GetHeight(), std::abs(header->biHeight));
        alphaImages += image.IsAlpha();
    }
    // At least one of the style's bitmaps must load with alpha.
    EXPECT_GT(alphaImages, 0);
}
