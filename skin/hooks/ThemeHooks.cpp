// The visual-styles functions as the skin answers them. They are handed out
// through the replaced GetProcAddress; the theme library itself is untouched.

#include <cwchar>
#include <string>

#include "framework/ScopedHandle.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerResourceFile.h"
#include "skin/SkinUpperCase.h"
#include "skin/hooks/HookReplacements.h"
#include "skin/hooks/SkinApiHookServices.h"
#include "skin/hooks/SkinManagerApiHook.h"

namespace {

constexpr COLORREF UnsetColor = static_cast<COLORREF>(-1);

// The theme handle is a class of the loaded skin, or nothing the skin knows.
CXTPSkinManagerClass* ThemeClassOf(HTHEME theme) {
    SkinApiHookServices* manager = GetSkinApiHook()->GetSkinManager();
    return manager && theme ? manager->IsSkinClass(reinterpret_cast<HANDLE>(theme)) : nullptr;
}

// Copies the text with its terminator when it fits; leaves the buffer alone otherwise.
void CopyIfFits(const std::wstring& text, LPWSTR buffer, int size) {
    if (buffer && size > 0 && text.size() < static_cast<size_t>(size))
        wcscpy(buffer, text.c_str());
}

// The colour-scheme name of a skin's INI file, as the platform names the
// schemes of its own styles.
std::wstring ColorSchemeName(const std::wstring& iniFileName) {
    const std::wstring name = UpperCased(iniFileName);
    const struct {
        const wchar_t* word;
        const wchar_t* scheme;
    } schemes[] = {
        {L"METALLIC", L"metallic"}, {L"BLUE", L"normalcolor"}, {L"HOMESTEAD", L"homestead"}};
    for (const auto& scheme : schemes) {
        const size_t position = name.find(scheme.word);
        if (position != std::wstring::npos && position > 0)
            return scheme.scheme;
    }
    return name;
}

// Clips drawing to the clip rectangle and puts the device context's own clip
// region back afterwards.
class ClipScope {
public:
    ClipScope(HDC dc, const RECT* rect, const RECT* clipRect) : m_dc(dc) {
        if (!clipRect || (rect && EqualRect(rect, clipRect)))
            return;
        m_clipped = true;
        m_savedRegion.Reset(CreateRectRgn(0, 0, 0, 0));
        if (GetClipRgn(dc, m_savedRegion.Get()) != 1)
            m_savedRegion.Reset();
        IntersectClipRect(dc, clipRect->left, clipRect->top, clipRect->right, clipRect->bottom);
    }
    ~ClipScope() {
        if (m_clipped)
            SelectClipRgn(m_dc, m_savedRegion.Get());
    }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    HDC m_dc;
    bool m_clipped = false;
    RegionHandle m_savedRegion;
};

} // namespace

HTHEME WINAPI SkinnedOpenThemeData(HWND, LPCWSTR classList) {
    SkinApiHookServices* manager = EnabledSkinManager();
    if (!manager || !classList)
        return nullptr;
    // A class list names several classes, separated by semicolons; the first
    // the skin has answers.
    std::wstring list(classList);
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(L';', start);
        if (end == std::wstring::npos)
            end = list.size();
        const std::wstring name = list.substr(start, end - start);
        if (!name.empty())
            if (CXTPSkinManagerClass* themeClass = manager->FindThemeClass(name.c_str()))
                return reinterpret_cast<HTHEME>(themeClass);
        start = end + 1;
    }
    return nullptr;
}

HRESULT WINAPI SkinnedDrawThemeBackground(HTHEME theme, HDC dc, int part, int state,
                                          const RECT* rect, const RECT* clipRect) {
    CXTPSkinManagerClass* themeClass = ThemeClassOf(theme);
    if (!themeClass || !rect)
        return E_FAIL;
    ClipScope clip(dc, rect, clipRect);
    return themeClass->DrawThemeBackground(dc, part, state, *rect) ? S_OK : E_FAIL;
}

HRESULT WINAPI SkinnedCloseThemeData(HTHEME) {
    // Theme handles are the manager's classes, which live as long as the skin.
    return S_OK;
}

HRESULT WINAPI SkinnedGetThemeColor(HTHEME theme, int part, int state, int propertyId,
                                    COLORREF* color) {
    CXTPSkinManagerClass* themeClass = ThemeClassOf(theme);
    if (!themeClass || !color)
        return E_FAIL;
    const COLORREF value = themeClass->GetThemeColor(part, state, propertyId, UnsetColor);
    if (value == UnsetColor)
        return E_FAIL;
    *color = value;
    return S_OK;
}

BOOL WINAPI SkinnedIsAppThemed() {
    return TRUE;
}

BOOL WINAPI SkinnedIsThemeActive() {
    return TRUE;
}

HRESULT WINAPI SkinnedGetCurrentThemeName(LPWSTR fileName, int fileNameSize, LPWSTR colorName,
                                          int colorNameSize, LPWSTR sizeName, int sizeNameSize) {
    SkinApiHookServices* manager = GetSkinApiHook()->GetSkinManager();
    CXTPSkinManagerResourceFile* resourceFile = manager ? manager->GetResourceFile() : nullptr;
    if (!resourceFile || resourceFile->GetSkinPath().empty())
        return E_FAIL;
    CopyIfFits(resourceFile->GetSkinPath(), fileName, fileNameSize);
    CopyIfFits(ColorSchemeName(resourceFile->GetIniFileName()), colorName, colorNameSize);
    // The skin has no size names; the caller still gets a defined text.
    CopyIfFits(L"", sizeName, sizeNameSize);
    return S_OK;
}

BOOL WINAPI SkinnedGetThemeSysBool(HTHEME, int boolId) {
    SkinApiHookServices* manager = GetSkinApiHook()->GetSkinManager();
    return manager ? manager->GetThemeSysBool(boolId) : FALSE;
}

COLORREF WINAPI SkinnedGetThemeSysColor(HTHEME, int colorId) {
    SkinApiHookServices* manager = GetSkinApiHook()->GetSkinManager();
    return manager ? manager->GetThemeSysColor(colorId) : UnsetColor;
}

HRESULT WINAPI SkinnedGetThemePartSize(HTHEME theme, HDC, int part, int state, const RECT* rect,
                                       THEMESIZE sizeKind, SIZE* size) {
    CXTPSkinManagerClass* themeClass = ThemeClassOf(theme);
    if (!themeClass || !size)
        return E_FAIL;
    return themeClass->GetThemePartSize(part, state, rect, sizeKind, *size) ? S_OK : E_FAIL;
}
