/*
 * Builds the fixed table of every function the skin replaces. Each row names the exporting library
 * and the export, the replacement's address, the slot through which that replacement reaches the
 * platform's own function, and the manager option that decides whether the hook is added.
 * HookTable hands the table out as a read-only span over static storage, so it never changes. Row
 * order is the order in which hooks are added and is independent of the slot numbers, which tie
 * each row to its entry in HookSlot.
 */
#include "skin/hooks/HookTable.h"

#include "skin/hooks/HookReplacements.h"

namespace {

// Gives one untyped column that can hold replacements of every signature.
template <typename Function> void* Address(Function function) {
    return reinterpret_cast<void*>(function);
}

// Library names are kept in upper case; SkinnedGetProcAddress uses the same spelling for the theme
// library when it looks up the sentinel module.
const char Kernel[] = "KERNEL32.DLL";
const char User[] = "USER32.DLL";
const char Gdi[] = "GDI32.DLL";
const char Theme[] = "UXTHEME.DLL";

using enum HookCondition;

// The slot column, not a row's position, links a row to its slot: CreateThread is the seventh row
// but slot 37, and FillRect is the thirteenth row but slot 38.
const HookTableRow Rows[] = {
    {SlotLoadLibraryA, Kernel, "LoadLibraryA", Address(SkinnedLoadLibraryA), Always},
    {SlotLoadLibraryW, Kernel, "LoadLibraryW", Address(SkinnedLoadLibraryW), Always},
    {SlotLoadLibraryExA, Kernel, "LoadLibraryExA", Address(SkinnedLoadLibraryExA), Always},
    {SlotLoadLibraryExW, Kernel, "LoadLibraryExW", Address(SkinnedLoadLibraryExW), Always},
    {SlotGetProcAddress, Kernel, "GetProcAddress", Address(SkinnedGetProcAddress), Always},
    {SlotGetModuleHandleA, Kernel, "GetModuleHandleA", Address(SkinnedGetModuleHandleA), Always},
    {SlotCreateThread, Kernel, "CreateThread", Address(SkinnedCreateThread), Always},
    {SlotRegisterClassA, User, "RegisterClassA", Address(SkinnedRegisterClassA), Always},
    {SlotRegisterClassW, User, "RegisterClassW", Address(SkinnedRegisterClassW), Always},
    {SlotGetSysColor, User, "GetSysColor", Address(SkinnedGetSysColor), Colors},
    {SlotGetSysColorBrush, User, "GetSysColorBrush", Address(SkinnedGetSysColorBrush), Colors},
    {SlotDrawEdge, User, "DrawEdge", Address(SkinnedDrawEdge), Colors},
    {SlotFillRect, User, "FillRect", Address(SkinnedFillRect), Colors},
    {SlotDeleteObject, Gdi, "DeleteObject", Address(SkinnedDeleteObject), Colors},
    {SlotOpenThemeData, Theme, "OpenThemeData", Address(SkinnedOpenThemeData), Colors},
    {SlotDrawThemeBackground, Theme, "DrawThemeBackground", Address(SkinnedDrawThemeBackground),
     Colors},
    {SlotCloseThemeData, Theme, "CloseThemeData", Address(SkinnedCloseThemeData), Colors},
    {SlotGetThemeColor, Theme, "GetThemeColor", Address(SkinnedGetThemeColor), Colors},
    {SlotIsAppThemed, Theme, "IsAppThemed", Address(SkinnedIsAppThemed), Colors},
    {SlotIsThemeActive, Theme, "IsThemeActive", Address(SkinnedIsThemeActive), Colors},
    {SlotGetCurrentThemeName, Theme, "GetCurrentThemeName", Address(SkinnedGetCurrentThemeName),
     Colors},
    {SlotGetThemeSysBool, Theme, "GetThemeSysBool", Address(SkinnedGetThemeSysBool), Colors},
    {SlotGetThemeSysColor, Theme, "GetThemeSysColor", Address(SkinnedGetThemeSysColor), Colors},
    {SlotGetThemePartSize, Theme, "GetThemePartSize", Address(SkinnedGetThemePartSize), Colors},
    {SlotDrawFrameControl, User, "DrawFrameControl", Address(SkinnedDrawFrameControl), Colors},
    {SlotSetScrollInfo, User, "SetScrollInfo", Address(SkinnedSetScrollInfo), Frame},
    {SlotSetScrollPos, User, "SetScrollPos", Address(SkinnedSetScrollPos), Frame},
    {SlotGetScrollInfo, User, "GetScrollInfo", Address(SkinnedGetScrollInfo), Frame},
    {SlotEnableScrollBar, User, "EnableScrollBar", Address(SkinnedEnableScrollBar), Frame},
    {SlotSystemParametersInfoW, User, "SystemParametersInfoW",
     Address(SkinnedSystemParametersInfoW), Metrics},
    {SlotAdjustWindowRectEx, User, "AdjustWindowRectEx", Address(SkinnedAdjustWindowRectEx),
     Metrics},
    {SlotDefWindowProcA, User, "DefWindowProcA", Address(SkinnedDefWindowProcA), Always},
    {SlotDefWindowProcW, User, "DefWindowProcW", Address(SkinnedDefWindowProcW), Always},
    {SlotDefFrameProcA, User, "DefFrameProcA", Address(SkinnedDefFrameProcA), Always},
    {SlotDefFrameProcW, User, "DefFrameProcW", Address(SkinnedDefFrameProcW), Always},
    {SlotDefDlgProcA, User, "DefDlgProcA", Address(SkinnedDefDlgProcA), Always},
    {SlotDefDlgProcW, User, "DefDlgProcW", Address(SkinnedDefDlgProcW), Always},
    {SlotDefMDIChildProcA, User, "DefMDIChildProcA", Address(SkinnedDefMDIChildProcA), Always},
    {SlotDefMDIChildProcW, User, "DefMDIChildProcW", Address(SkinnedDefMDIChildProcW), Always},
    {SlotCallWindowProcA, User, "CallWindowProcA", Address(SkinnedCallWindowProcA), Always},
    {SlotCallWindowProcW, User, "CallWindowProcW", Address(SkinnedCallWindowProcW), Always},
};
// 41 is one row per slot number from 0 through 40. Adding or dropping a row without changing this
// fails to compile, but the check counts rows only and does not see a slot used twice.
static_assert(std::size(Rows) == 41);

} // namespace

// The span points at static storage and stays valid for the whole run.
std::span<const HookTableRow> HookTable() {
    return Rows;
}
