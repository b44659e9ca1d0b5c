// Decoding one large skin image from memory: our PNG loader against the
// platform's Windows Imaging Component, both ending in a 32-bit DIB section.
#include <windows.h>
#include <wincodec.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "framework/ScopedHandle.h"
#include "skin/DibSection.h"
#include "skin/GraphicBitmapPng.h"
#include "tests/skin/ImageTestFiles.h"

namespace {

constexpr int Width = 1024;
constexpr int Height = 1024;
constexpr int Runs = 15;

// A skin-like strip: gradients, flat areas, soft translucent edges, and a
// little grain so that it compresses like a drawn image rather than a
// synthetic one.
Pixels SkinLikePixels() {
    // One DWORD per pixel, in row order: 1024 * 1024 entries.
    Pixels pixels(size_t(Width) * Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const int frameY = y % 128;
            // Only the top four and bottom four rows of each 128-row band are translucent: frameY
            // 2 gives 120, frameY 125 gives (1 * 60) = 60, and frameY 0 and 124 give 0.
            const DWORD alpha = frameY < 4 || frameY > 123 ? DWORD(frameY % 124 * 60) & 0xFF : 255;
            DWORD grain = DWORD(x) * 73856093u ^ DWORD(y) * 19349663u;
            grain ^= grain >> 13;
            grain *= 0x5BD1E995u;
            // The hashed grain is kept to 0 to 7, so red is at most 0x40 + 127 + 7 = 198 and stays
            // within one byte.
            grain = (grain ^ grain >> 15) & 7;
            const DWORD red = DWORD(0x40 + frameY) + grain;
            // Green steps up every 16 columns through 0x60 to 0x9F and repeats every 1024 columns.
            const DWORD green = DWORD(0x60 + (x / 16) % 64);
            // Blue alternates in 128-pixel squares, like a checkerboard.
            const DWORD blue = (x / 128 + y / 128) % 2 ? 0xE0 : 0xA0;
            // Alpha goes in the top byte, then red, green and blue.
            pixels[size_t(y) * Width + x] = alpha << 24 | red << 16 | green << 8 | blue;
        }
    return pixels;
}

// Calls Release when the pointer leaves scope, so every early return in DecodeWithWic frees what
// was made until then.
template <typename T> struct ComRelease {
    void operator()(T* object) const {
        if (object)
            object->Release();
    }
};
template <typename T> using ComPointer = std::unique_ptr<T, ComRelease<T>>;

// The platform's decoder, asked for the same result: 32-bit B, G, R, A pixels
// copied into a top-down DIB section.
bool DecodeWithWic(IWICImagingFactory* factory, std::vector<std::uint8_t>& png) {
    IWICStream* rawStream = nullptr;
    if (FAILED(factory->CreateStream(&rawStream)))
        return false;
    ComPointer<IWICStream> stream(rawStream);
    IWICBitmapDecoder* rawDecoder = nullptr;
    IWICBitmapFrameDecode* rawFrame = nullptr;
    IWICFormatConverter* rawConverter = nullptr;
    // The stream reads png's buffer in place, so png must stay alive and unchanged during the
    // decode.
    if (FAILED(stream->InitializeFromMemory(png.data(), DWORD(png.size()))) ||
        FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, &rawDecoder)))
        return false;
    ComPointer<IWICBitmapDecoder> decoder(rawDecoder);
    if (FAILED(decoder->GetFrame(0, &rawFrame)))
        return false;
    ComPointer<IWICBitmapFrameDecode> frame(rawFrame);
    if (FAILED(factory->CreateFormatConverter(&rawConverter)))
        return false;
    ComPointer<IWICFormatConverter> converter(rawConverter);
    if (FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)))
        return false;
    UINT width = 0, height = 0;
    converter->GetSize(&width, &height);
    DWORD* bits = nullptr;
    BitmapHandle bitmap(DibSection::Create32(int(width), int(height), &bits));
    // Stride is width * 4 and the buffer is width * height * 4; for 1024 x 1024 that is 4096 and
    // 4194304 bytes.
    return bitmap && SUCCEEDED(converter->CopyPixels(nullptr, width * 4, width * height * 4,
                                                     reinterpret_cast<BYTE*>(bits)));
}

double MedianMilliseconds(const std::function<bool()>& decode) {
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        // A single failed decode makes the whole measurement -1, which main reports as a failed
        // decoder.
        if (!decode())
            return -1;
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    // With 15 runs, index 7 is the median.
    return times[times.size() / 2];
}

} // namespace

int main() {
    std::vector<std::uint8_t> png =
        EncodePng({Width, Height, 6, 8, SkinLikePixels(), {}, {}, false});
    // An empty encoding or a failed COM start ends the program with 1, without a message.
    if (png.empty() || FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    IWICImagingFactory* rawFactory = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&rawFactory)))) {
        std::printf("Windows Imaging Component not available\n");
        return 1;
    }
    ComPointer<IWICImagingFactory> factory(rawFactory);

    const double ours = MedianMilliseconds([&] {
        // A new loader per run, so every decode starts from nothing.
        CXTPGraphicBitmapPng bitmap;
        return bitmap.LoadFromMemory(png.data(), png.size());
    });
    const double platform = MedianMilliseconds([&] { return DecodeWithWic(factory.get(), png); });
    // The factory is released before CoUninitialize, while COM is still initialised on this
    // thread.
    factory.reset();
    CoUninitialize();
    if (ours < 0 || platform < 0) {
        std::printf("a decoder failed\n");
        return 1;
    }
    std::printf("PNG decode of a %dx%d RGBA image (%zu bytes), median of %d runs\n", Width, Height,
                png.size(), Runs);
    std::printf("  CXTPGraphicBitmapPng: %8.2f ms\n", ours);
    std::printf("  WIC (platform):       %8.2f ms\n", platform);
    std::printf("  ratio ours/platform:  %8.2f\n", ours / platform);
    return 0;
}
