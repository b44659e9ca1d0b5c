// Skins are files that users download: thousands of corrupted variants of an
// INI text and of a whole skin module, made from a seed so that any failure
// can be replayed, go through the real reading code. None may crash, hang or
// leak.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "skin/SkinImage.h"
#include "skin/SkinManagerClass.h"
#include "tests/skin/SkinFixture.h"
#include "tests/skin/SkinMutator.h"
#include "tests/skin/SkinTestFiles.h"

namespace {

constexpr int TextVariants = 2000;
constexpr int ModuleVariants = 1500;

std::uint32_t Seed() {
    const char* text = std::getenv("SKIN_MUTATION_SEED");
    std::uint32_t seed =
        text ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 0)) : 0x5EED2026u;
    std::cout << "SKIN_MUTATION_SEED=" << seed << "\n";
    return seed;
}

const std::wstring BaseIniText =
    L"\xFEFF[Documentation]\r\nName = Mutated\r\nAlphaLevel = 255\r\n"
    L"[SysMetrics]\r\nCaptionFont = Tahoma, 8, Bold\r\nBtnFace = 236 233 216\r\n"
    L"CaptionBarHeight = 25\r\nScrollBarWidth = 17\r\n"
    L"[Globals]\r\nTextColor = 0 0 0 ; black\r\nBgType = ImageFile\r\n"
    L"[Button.PushButton]\r\nImageFile = Blue\\Button.bmp\r\nImageCount = 5\r\n"
    L"SizingMargins = 8, 8, 9, 9\r\nContentMargins = 3, 3, 3, 3\r\nSizingType = Tile\r\n"
    L"[Button.PushButton(Hot)]\r\nTextColor = 255 0 0\r\nGlyphImageFile = Blue\\Button.bmp\r\n"
    L"[Window.Caption(Active)]\r\nImageFile = Blue\\Caption.bmp\r\nOffset = 4, 5\r\n"
    L"[Scrollbar.ArrowBtn]\r\nImageFile1 = Blue\\Button.bmp\r\nTransparent = True\r\n"
    L"IntList = 1, 2, 3\r\n[Explorer::Button]\r\nImageCount = 2\r\n[Menu]\r\nImageCount = 3\r\n";

// Reads everything a skinned window would read of the skin: every class, some
// parts and states, every kind of value, and the images they name.
void UseSkin(SkinFixture& skin) {
    const wchar_t* const classes[] = {L"GLOBALS", L"DOCUMENTATION", L"SYSMETRICS", L"WINDOW",
                                      L"BUTTON",  L"SCROLLBAR",     L"MENU",       L"EDIT"};
    for (const wchar_t* className : classes) {
        CXTPSkinManagerClass* themeClass = skin.FindThemeClass(className);
        if (!themeClass)
            continue;
        for (int part = 0; part < 3; ++part) {
            for (int state = 0; state < 3; ++state) {
                themeClass->GetThemeInt(part, state, 2401, 1);
                themeClass->GetThemeRect(part, state, 3601, RECT{});
                themeClass->GetThemeColor(part, state, 3803, 0);
                themeClass->GetThemeEnumValue(part, state, 4004, 0);
                themeClass->GetThemePosition(part, state, 3401, POINT{});
                themeClass->GetThemeBool(part, state, 2201, 0);
                for (int imageProperty : {3001, 3002, 3008}) {
                    std::wstring fileName =
                        themeClass->GetThemeString(part, state, imageProperty, L"");
                    themeClass->GetImageSize(fileName);
                }
            }
        }
    }
    LOGFONTW font{};
    skin.GetSchema()->GetFontValue(3, 0, 0, 801, font);
}

// What the process holds of its address space: committed private memory
// (every heap), and the number of mapped files and images (a skin module left
// mapped adds one).
struct AddressSpace {
    SIZE_T privateBytes = 0;
    int mappings = 0;
};

AddressSpace MeasureAddressSpace() {
    AddressSpace usage;
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    auto* address = static_cast<const BYTE*>(system.lpMinimumApplicationAddress);
    MEMORY_BASIC_INFORMATION region{};
    while (address < system.lpMaximumApplicationAddress &&
           VirtualQuery(address, &region, sizeof(region)) == sizeof(region)) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            usage.privateBytes += region.RegionSize;
        if ((region.Type == MEM_MAPPED || region.Type == MEM_IMAGE) &&
            region.AllocationBase == region.BaseAddress)
            ++usage.mappings;
        address = static_cast<const BYTE*>(region.BaseAddress) + region.RegionSize;
    }
    return usage;
}

// A bitmap resource is a BMP file without its 14-byte file header.
bool AddBitmapResource(const std::wstring& path, const wchar_t* name,
                       const std::vector<std::uint8_t>& bitmapFile) {
    return UpdateModuleResources(path, {{RT_BITMAP,
                                         name,
                                         MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                         {bitmapFile.begin() + 14, bitmapFile.end()}}});
}

class SkinMutation : public ::testing::Test {
protected:
    // Heaps may settle during the first variants; after them, memory or a
    // mapping kept per variant would show.
    void MeasureAfterWarmUp(int variant) {
        if (variant == 200)
            m_settled = MeasureAddressSpace();
    }

    void ExpectNoLeaks() {
        AddressSpace now = MeasureAddressSpace();
        std::cout << "private bytes " << m_settled.privateBytes << " -> " << now.privateBytes
                  << ", mappings " << m_settled.mappings << " -> " << now.mappings << "\n";
        EXPECT_GT(m_settled.privateBytes, 0u);
        EXPECT_LT(now.privateBytes, m_settled.privateBytes + 4 * 1024 * 1024);
        EXPECT_LE(now.mappings, m_settled.mappings);
    }

    TemporaryFolder m_folder;
    Mutator m_mutator{Seed()};
    AddressSpace m_settled;
};

// The folder form reads 8-bit text: the low byte of every unit, so that
// control characters, Ctrl-Z and bytes above 127 all occur.
std::string LowBytes(const std::wstring& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (wchar_t unit : text)
        bytes.push_back(static_cast<char>(unit & 0xFF));
    return bytes;
}

TEST_F(SkinMutation, CorruptIniTextIsReadWithoutHarm) {
    const std::wstring path = m_folder.File(L"text.cjstyles");
    SkinFixture skin;
    for (int variant = 0; variant < TextVariants; ++variant) {
        std::wstring text = m_mutator.MutateText(BaseIniText);
        if (text.empty())
            text = L"\r";
        ASSERT_TRUE(WriteSkinModule(TextSkinModulePath(), path, {{L"BLUE_INI", text}}))
            << "variant " << variant;
        ASSERT_TRUE(skin.LoadSkin(path, L"Blue.ini")) << "variant " << variant;
        UseSkin(skin);
        ASSERT_TRUE(WriteFileText(m_folder.File(L"Blue.ini"), LowBytes(text)));
        ASSERT_TRUE(skin.LoadSkin(m_folder.Path(), L"Blue.ini")) << "variant " << variant;
        UseSkin(skin);
        skin.FreeSkin();
        MeasureAfterWarmUp(variant);
    }
    ExpectNoLeaks();
    // A folder skin's INI file is closed once read: it can be deleted.
    EXPECT_TRUE(DeleteFileW(m_folder.File(L"Blue.ini").c_str()));
}

TEST_F(SkinMutation, CorruptSkinModulesAreRefusedOrReadWithoutHarm) {
    const std::wstring basePath = m_folder.File(L"base.cjstyles");
    ASSERT_TRUE(WriteSkinModule(TextSkinModulePath(), basePath, {{L"BLUE_INI", BaseIniText}}));
    ASSERT_TRUE(
        AddBitmapResource(basePath, L"BLUE_BUTTON_BMP", SolidBitmapFile(12, 10, RGB(1, 2, 3))));
    const std::vector<std::uint8_t> base = ReadFileBytes(basePath);
    ASSERT_FALSE(base.empty());
    {
        SkinFixture intact;
        ASSERT_TRUE(intact.LoadSkin(basePath, L"Blue.ini"));
        ASSERT_NE(intact.FindThemeClass(L"BUTTON")->GetImage(L"BLUE\\BUTTON.BMP"), nullptr);
    }

    const std::wstring path = m_folder.File(L"module.cjstyles");
    SkinFixture skin;
    int opened = 0;
    for (int variant = 0; variant < ModuleVariants; ++variant) {
        ASSERT_TRUE(WriteFileBytes(path, m_mutator.MutateBytes(base, base.size() / 2)))
            << "variant " << variant;
        // Every fourth variant looks for its scheme through the marker.
        if (skin.LoadSkin(path, variant % 4 == 0 ? L"" : L"Blue.ini")) {
            ++opened;
            UseSkin(skin);
        }
        skin.FreeSkin();
        MeasureAfterWarmUp(variant);
    }
    std::cout << opened << " of " << ModuleVariants << " corrupted modules opened\n";
    EXPECT_GT(opened, 0);
    ExpectNoLeaks();
}

} // namespace
