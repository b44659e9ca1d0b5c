#pragma once

#include <windows.h>

#include <cstddef>

#include "framework/ScopedHandle.h"

// Decodes a PNG stream, from a file or from memory, into a 32-bit top-down DIB
// section with its pixels in B, G, R, A order. The alpha bytes are meaningful
// only when the stream kept an alpha channel after decoding (IsAlpha); a
// background-colour chunk composites the image onto that colour and so
// removes its alpha.
class CXTPGraphicBitmapPng {
public:
    static constexpr size_t SignatureSize = 8;

    // True when the data begins with the 8-byte PNG signature.
    static bool HasSignature(const void* data, size_t size);

    bool LoadFromFile(const wchar_t* path);
    bool LoadFromMemory(const void* data, size_t size);

    HBITMAP GetBitmap() const { return m_bitmap.Get(); }
    // Hands the bitmap to the caller, who deletes it.
    HBITMAP Detach() { return m_bitmap.Release(); }
    bool IsAlpha() const { return m_alpha; }

private:
    BitmapHandle m_bitmap;
    bool m_alpha = false;
};
