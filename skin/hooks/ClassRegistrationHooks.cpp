// A class registered with a replaced default procedure as its window procedure
// would call the replacement for as long as the class lives, also after the
// hooks are gone: it is registered with the real function instead.

#include "skin/hooks/HookReplacements.h"
#include "skin/hooks/HookTable.h"
#include "skin/hooks/SkinManagerApiHook.h"

namespace {

struct DefaultProcedure {
    void* replacement;
    int slot;
};

template <typename Function> void* Address(Function function) {
    return reinterpret_cast<void*>(function);
}

// The real function that the class's window procedure stands in for; none
// when it is no replaced default procedure.
template <size_t Count>
WNDPROC RealDefaultProcedure(WNDPROC procedure, const DefaultProcedure (&procedures)[Count]) {
    for (const DefaultProcedure& candidate : procedures) {
        if (Address(procedure) == candidate.replacement)
            return GetSkinApiHook()->CallableFunction<WNDPROC>(candidate.slot);
    }
    return nullptr;
}

template <typename WindowClass, typename Register>
ATOM RegisterWithRealProcedure(const WindowClass* windowClass, WNDPROC real,
                               Register registerClass) {
    if (!windowClass || !real)
        return registerClass(windowClass);
    WindowClass copy = *windowClass;
    copy.lpfnWndProc = real;
    return registerClass(&copy);
}

} // namespace

ATOM WINAPI SkinnedRegisterClassA(const WNDCLASSA* windowClass) {
    static const DefaultProcedure procedures[] = {
        {Address(SkinnedDefWindowProcA), SlotDefWindowProcA},
        {Address(SkinnedDefFrameProcA), SlotDefFrameProcA},
        {Address(SkinnedDefMDIChildProcA), SlotDefMDIChildProcA},
        {Address(SkinnedDefDlgProcA), SlotDefDlgProcA},
    };
    WNDPROC real =
        windowClass ? RealDefaultProcedure(windowClass->lpfnWndProc, procedures) : nullptr;
    return RegisterWithRealProcedure(
        windowClass, real,
        GetSkinApiHook()->CallableFunction<decltype(&RegisterClassA)>(SlotRegisterClassA));
}

ATOM WINAPI SkinnedRegisterClassW(const WNDCLASSW* windowClass) {
    static const DefaultProcedure procedures[] = {
        {Address(SkinnedDefWindowProcW), SlotDefWindowProcW},
        {Address(SkinnedDefFrameProcW), SlotDefFrameProcW},
        {Address(SkinnedDefMDIChildProcW), SlotDefMDIChildProcW},
        {Address(SkinnedDefDlgProcW), SlotDefDlgProcW},
    };
    WNDPROC real =
        windowClass ? RealDefaultProcedure(windowClass->lpfnWndProc, procedures) : nullptr;
    return RegisterWithRealProcedure(
        windowClass, real,
        GetSkinApiHook()->CallableFunction<decltype(&RegisterClassW)>(SlotRegisterClassW));
}
