// System colours and their brushes answered from the skin.

#include "skin/SkinManagerMetrics.h"
#include "skin/hooks/HookReplacements.h"
#include "skin/hooks/HookTable.h"
#include "skin/hooks/SkinApiHookServices.h"
#include "skin/hooks/SkinManagerApiHook.h"

namespace {

constexpr int LastSkinColorIndex = CXTPSkinManagerMetrics::ColorCount - 1;
// What the skin leaves to the system.
constexpr COLORREF UnsetColor = static_cast<COLORREF>(-1);

template <typename Function> Function Real(int slot) {
    return GetSkinApiHook()->CallableFunction<Function>(slot);
}

CXTPSkinManagerMetrics* EnabledMetrics() {
    SkinApiHookServices* manager = EnabledSkinManager();
    return manager ? manager->GetMetrics() : nullptr;
}

} // namespace

DWORD WINAPI SkinnedGetSysColor(int index) {
    if (index >= 0 && index <= LastSkinColorIndex) {
        if (CXTPSkinManagerMetrics* metrics = EnabledMetrics()) {
            const COLORREF color = metrics->GetColor(index);
            if (color != UnsetColor)
                return color;
        }
    }
    return Real<decltype(&GetSysColor)>(SlotGetSysColor)(index);
}

HBRUSH WINAPI SkinnedGetSysColorBrush(int index) {
    if (index >= 1 && index <= LastSkinColorIndex) {
        if (CXTPSkinManagerMetrics* metrics = EnabledMetrics()) {
            if (HBRUSH brush = metrics->GetBrush(index))
                return brush;
        }
    }
    return Real<decltype(&GetSysColorBrush)>(SlotGetSysColorBrush)(index);
}

int WINAPI SkinnedFillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    // A brush value of 1 to 30 is a system colour index plus one, as window
    // classes give their background.
    const auto value = reinterpret_cast<ULONG_PTR>(brush);
    if (value >= 1 && value <= LastSkinColorIndex) {
        if (CXTPSkinManagerMetrics* metrics = EnabledMetrics()) {
            if (HBRUSH skinBrush = metrics->GetBrush(static_cast<int>(value) - 1))
                brush = skinBrush;
        }
    }
    return Real<decltype(&FillRect)>(SlotFillRect)(dc, rect, brush);
}

BOOL WINAPI SkinnedDeleteObject(HGDIOBJ object) {
    // Callers that delete what GetSysColorBrush gave them must not take the
    // skin's brushes from everybody else.
    if (object && GetObjectType(object) == OBJ_BRUSH) {
        SkinApiHookServices* manager = GetSkinApiHook()->GetSkinManager();
        CXTPSkinManagerMetrics* metrics = manager ? manager->GetMetrics() : nullptr;
        if (metrics && metrics->IsMetricsBrush(object))
            return FALSE;
    }
    return Real<decltype(&DeleteObject)>(SlotDeleteObject)(object);
}
