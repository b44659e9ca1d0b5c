#pragma once

#include <windows.h>

// The two copies of skin pixels that msimg32.dll offers, taken from it at run
// time, each with a software copy of the same effect for when the function is
// missing or fails. All rectangles are in the logical coordinates of their
// device contexts; both copies map the source onto the destination as
// BitBlt does, so on a right-to-left destination a bitmap shows mirrored.
namespace ImageCopies {

// Blends a 32-bit premultiplied source over the destination by its per-pixel
// alpha (source over, constant alpha 255).
bool BlendAlpha(HDC destinationDC, const RECT& destination, HDC sourceDC, const RECT& source);
bool SoftwareBlendAlpha(HDC destinationDC, const RECT& destination, HDC sourceDC,
                        const RECT& source);

// Copies the source onto the destination except where the source has the
// transparent colour.
bool CopyTransparent(HDC destinationDC, const RECT& destination, HDC sourceDC, const RECT& source,
                     COLORREF transparentColor);
bool SoftwareCopyTransparent(HDC destinationDC, const RECT& destination, HDC sourceDC,
                             const RECT& source, COLORREF transparentColor);

// Whether the platform's blend, drawing into a right-to-left device context,
// maps the source as BitBlt does (showing it mirrored). Measured once.
bool BlendMirrorsOnRightToLeft();

} // namespace ImageCopies
