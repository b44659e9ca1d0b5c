/*
 * Feeds thousands of corrupted PNG and bitmap images to the loaders and, when one loads, on to the
 * skin image's analysis and painting. It checks that nothing fails fatally and that committed
 * memory grows only a little. Each variant gets its own std::mt19937, seeded from a fixed number
 * plus the variant's index. That generator drives first Mutate and then every choice the check
 * makes, so a seed shown in a failure trace replays the same bytes and the same drawing.
 * RunVariants cycles through the base images, measures memory after a warm-up and stops at the
 * first fatal failure.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>
#include <vssym32.h>
#include <zlib.h>

#include <cstring>
#include <functional>
#include <iostream>
#include <random>
#include <string>

#include "skin/GraphicBitmapPng.h"
#include "skin/PackedDib.h"
#include "skin/SkinImage.h"
#include "tests/skin/Canvas.h"
#include "tests/skin/ImageTestFiles.h"
#include "tests/skin/SkinFixture.h"
#include "tests/skin/SkinTestFiles.h"

// Corrupted variants of valid images, made from fixed seeds so that a failure
// can be replayed, go through the real loaders and, when they load, through
// analysis and drawing. Nothing may crash or hang, and memory must not grow
// with the number of variants.
namespace {

using Bytes = std::vector<std::uint8_t>;

// These variants run before the baseline is taken, so whatever is allocated during them does not
// count towards the growth the tests limit.
constexpr int WarmUpVariants = 200;
constexpr int VariantsPerFormat = 5000;

// Includes the signed and unsigned 32-bit limits and values on either side of a 16-bit boundary.
const std::uint32_t ExtremeValues[] = {0,          1,          0x7FFFFFFF, 0x80000000,
                                       0xFFFFFFFF, 0x00010000, 0x0000FFFF, 40};

void OverwriteField(Bytes& bytes, std::mt19937& random) {
    // Headers sit in the first bytes; aim there most of the time.
    const size_t span = std::min<size_t>(bytes.size(), random() % 4 ? 64 : bytes.size());
    if (span < 4)
        return;
    // at runs from 0 to span-4, so even a 4-byte write ends inside the span and therefore inside
    // the buffer.
    const size_t at = random() % (span - 3);
    const std::uint32_t value = ExtremeValues[random() % std::size(ExtremeValues)];
    // Copies either the first 2 or all 4 bytes of the value, in memory order.
    std::memcpy(bytes.data() + at, &value, random() % 2 ? 4 : 2);
}

void Mutate(Bytes& bytes, std::mt19937& random) {
    // Takes one to four steps. The loop stops once the buffer is empty, because every step picks a
    // position modulo the buffer's size.
    const int steps = 1 + int(random() % 4);
    for (int step = 0; step < steps && !bytes.empty(); ++step) {
        switch (random() % 5) {
        case 0:
            bytes[random() % bytes.size()] ^= std::uint8_t(1u << (random() % 8));
            break;
        case 1:
            bytes[random() % bytes.size()] = std::uint8_t(random());
            break;
        case 2:
            // Truncates to a size below the current one, which can be zero.
            bytes.resize(random() % bytes.size());
            break;
        case 3: {
            // Because at is below the size, the 1 to 32 junk bytes always land before an existing
            // byte, never after the last one.
            const size_t at = random() % bytes.size();
            Bytes junk(1 + random() % 32);
            for (auto& byte : junk)
                byte = std::uint8_t(random());
            bytes.insert(bytes.begin() + std::ptrdiff_t(at), junk.begin(), junk.end());
            break;
        }
        default:
            OverwriteField(bytes, random);
        }
    }
}

// PNG stores chunk lengths with the most significant byte first.
std::uint32_t ReadBigEndian(const std::uint8_t* data) {
    return std::uint32_t(data[0]) << 24 | std::uint32_t(data[1]) << 16 |
           std::uint32_t(data[2]) << 8 | data[3];
}

// Mends the checksums of every chunk that still has a whole frame, so that the
// corruption reaches the decoder behind them.
void MendPngChecksums(Bytes& bytes) {
    // Chunks start after the 8-byte signature. Each one is a 4-byte length, a 4-byte type, the
    // data and a 4-byte CRC, which makes 12 bytes plus the length.
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = ReadBigEndian(&bytes[at]);
        // Written as a subtraction, which cannot go below zero because at+12 fits, so a huge
        // corrupted length cannot overflow a sum. The first chunk that runs past the end stops the
        // mending.
        if (length > bytes.size() - at - 12)
            return;
        // The CRC covers the type and the data but not the length. For a chunk at 8 with length
        // 13, it covers bytes 12 to 28 and is stored big-endian in bytes 29 to 32, and the next
        // chunk starts at 33.
        const std::uint32_t crc = std::uint32_t(crc32(0, &bytes[at + 4], uInt(length + 4)));
        for (int i = 0; i < 4; ++i)
            bytes[at + 8 + length + size_t(i)] = std::uint8_t(crc >> (24 - 8 * i));
        at += 12 + length;
    }
}

// The same colours with an alpha that runs through every level.
Pixels Translucent(const Pixels& pixels) {
    // Pixel i gets alpha (i*37)%256, and its colour bits are kept.
    Pixels translucent = pixels;
    for (size_t i = 0; i < translucent.size(); ++i)
        translucent[i] = (translucent[i] & 0x00FFFFFF) | DWORD((i * 37) % 256) << 24;
    return translucent;
}

// All five bases are the same size. They differ in the header values given to EncodePng; one also
// adds a background colour and a gamma, and another sets the interlace flag. The few pixels take
// only two values, one of them not opaque.
std::vector<Bytes> PngBases() {
    const Pixels pixels = DistinctPixels(128, 96);
    const Pixels translucent = Translucent(pixels);
    Pixels few(pixels.size());
    for (size_t i = 0; i < few.size(); ++i)
        few[i] = i % 3 ? 0xFF2060A0 : 0x40FF0000;
    return {EncodePng({128, 96, 2, 8, pixels, {}, {}, false}),
            EncodePng({128, 96, 6, 8, translucent, RGB(10, 20, 30), 0.45455, false}),
            EncodePng({128, 96, 3, 8, few, {}, {}, false}),
            EncodePng({128, 96, 0, 8, pixels, {}, {}, false}),
            EncodePng({128, 96, 6, 8, translucent, {}, {}, true})};
}

std::vector<Bytes> BitmapBases() {
    const Pixels pixels = DistinctPixels(128, 96);
    const Pixels translucent = Translucent(pixels);
    Pixels few(pixels.size());
    for (size_t i = 0; i < few.size(); ++i)
        few[i] = i % 3 ? 0xFF2060A0 : 0xFFFF00FF;
    return {MakeBitmapFile(128, 96, 24, pixels), MakeBitmapFile(128, 96, 32, translucent),
            MakeBitmapFile(128, 96, 8, few)};
}

// PagefileUsage is the process's committed private memory. If the query fails, the counters stay
// zero.
SIZE_T CommittedMemory() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return counters.PagefileUsage;
}

class ImageMutationTest : public ::testing::Test {
protected:
    // Loads from a file and, when that works, analyses and draws the image
    // with margins and sizes that the variant's seed picks.
    void LoadAndDraw(const Bytes& bytes, std::mt19937& random) {
        // Every variant overwrites the same file, and the skin image then loads it by path.
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        CXTPSkinImage image(&manager);
        // An image that fails to load ends the variant; only images that load are analysed and
        // drawn.
        if (!image.LoadFromFile(path.c_str()))
            return;
        const int count = 1 + int(random() % 3);
        // The left margin runs from -2 to 17 and the bottom one from -2 to 9, so negative margins
        // get tried as well.
        const RECT margins{int(random() % 20) - 2, int(random() % 12), int(random() % 20),
                           int(random() % 12) - 2};
        image.AnalyseSolidAreas(count, random() % 2 == 0, margins);
        const int frameHeight = image.GetHeight() / count;
        // Each edge is drawn on its own, so the destination may be empty or inverted, with right
        // left of left or bottom above top.
        const RECT destination{int(random() % 8), int(random() % 8), int(random() % 48),
                               int(random() % 40)};
        image.SetMirrorImage(random() % 2 == 0);
        // One variant in four draws into a right-to-left DC.
        SetLayout(canvas.Dc(), random() % 4 == 0 ? LAYOUT_RTL : 0);
        image.PaintImage(canvas.Dc(), destination, RECT{0, 0, image.GetWidth(), frameHeight},
                         margins,
                         random() % 2 ? RGB(0xFF, 0, 0xFF) : CXTPSkinImage::NoTransparentColor,
                         int(random() % 3), random() % 4 == 0);
    }

    // Runs the variants of each base through check and returns how much the
    // committed memory grew after a warm-up.
    SIZE_T RunVariants(const std::vector<Bytes>& bases, std::uint32_t seed,
                       const std::function<void(Bytes&, std::mt19937&)>& check) {
        SIZE_T before = 0;
        for (int variant = 0; variant < WarmUpVariants + VariantsPerFormat; ++variant) {
            if (variant == WarmUpVariants)
                before = CommittedMemory();
            // Because the seed is seed+variant and the base is chosen by the variant number modulo
            // the number of bases, the seed alone identifies the input.
            std::mt19937 random(seed + std::uint32_t(variant));
            Bytes bytes = bases[size_t(variant) % bases.size()];
            Mutate(bytes, random);
            SCOPED_TRACE(testing::Message() << "seed " << seed + std::uint32_t(variant));
            check(bytes, random);
            // A fatal failure inside check, such as a failed file write, stops the run and returns
            // zero growth.
            if (HasFatalFailure())
                return 0;
        }
        const SIZE_T after = CommittedMemory();
        // The sizes are unsigned, so a shrink would wrap around; it is counted as no growth
        // instead.
        return after > before ? after - before : 0;
    }

    SkinFixture manager;
    // folder is declared before path, and members are initialised in declaration order, so folder
    // already exists when path asks it for a file name. 4 MiB over 5000 variants is about 839
    // bytes each, against 49152 for one 128 by 96 image at 32 bits.
    TemporaryFolder folder;
    std::wstring path = folder.File(L"variant.img");
    Canvas canvas{48, 40, RGB(1, 2, 3)};
};

// Growth allowed over all variants: far less than one leaked image each.
constexpr SIZE_T AllowedGrowth = 4 * 1024 * 1024;

} // namespace

TEST_F(ImageMutationTest, CorruptPngStreamsNeverCrashOrLeak) {
    const std::vector<Bytes> bases = PngBases();
    for (const Bytes& base : bases)
        ASSERT_FALSE(base.empty());
    int decoded = 0;
    // Half the variants have their checksums mended first, so corruption inside chunks gets past
    // the CRC checks to the decoder.
    const SIZE_T growth = RunVariants(bases, 0x5EED0001, [&](Bytes& bytes, std::mt19937& random) {
        if (random() % 2)
            MendPngChecksums(bytes);
        CXTPGraphicBitmapPng png;
        // Decoding from memory is counted separately from LoadAndDraw, which goes through the file
        // loader.
        decoded += png.LoadFromMemory(bytes.data(), bytes.size());
        LoadAndDraw(bytes, random);
    });
    std::cout << decoded << " variants decoded, memory grew by " << growth << " bytes\n";
    EXPECT_LT(growth, AllowedGrowth);
    // The variants reach the decoder's far end, not only its signature check.
    EXPECT_GT(decoded, 0);
    EXPECT_LT(decoded, VariantsPerFormat + WarmUpVariants);
}

TEST_F(ImageMutationTest, CorruptBitmapsNeverCrashOrLeak) {
    const std::vector<Bytes> bases = BitmapBases();
    int loaded = 0;
    const SIZE_T growth = RunVariants(bases, 0x5EED1001, [&](Bytes& bytes, std::mt19937& random) {
        // Buffers no longer than the file header are skipped, because no packed DIB would follow
        // it.
        if (bytes.size() > sizeof(BITMAPFILEHEADER)) {
            bool alpha = false;
            // The bytes after the file header go in as a packed DIB. The alpha flag it reports is
            // not checked.
            BitmapHandle bitmap(CreateBitmapFromPackedDib(bytes.data() + sizeof(BITMAPFILEHEADER),
                                                          bytes.size() - sizeof(BITMAPFILEHEADER),
                                                          alpha));
            loaded += bool(bitmap);
        }
        LoadAndDraw(bytes, random);
    });
    std::cout << loaded << " variants loaded, memory grew by " << growth << " bytes\n";
    EXPECT_LT(growth, AllowedGrowth);
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, VariantsPerFormat + WarmUpVariants);
}
