/*
 * Describes the hook table's rows and the slot numbers that link each replacement to the platform
 * function it calls on. A row's condition names the manager option that must be on before its hook
 * is added; Always needs none.
 */
#pragma once

#include <span>

// Which of the manager's options a row of the hook table needs.
enum class HookCondition { Always, Colors, Frame, Metrics };

// One replaced export: the slot its replacement calls through, the library and export names, and
// the replacement's untyped address.
struct HookTableRow {
    int slot;
    const char* moduleName;
    const char* functionName;
    void* replacement;
    HookCondition condition;
};

// Every replaced function, in the order the hooks are added.
std::span<const HookTableRow> HookTable();

// Slot numbers the replacements call on through.
enum HookSlot : int {
    // Slots run from 0 through 40 without gaps, matching the table's 41 rows.
    SlotLoadLibraryA = 0,
    SlotLoadLibraryW = 1,
    SlotLoadLibraryExA = 2,
    SlotLoadLibraryExW = 3,
    SlotGetProcAddress = 4,
    SlotGetModuleHandleA = 5,
    SlotRegisterClassA = 6,
    SlotRegisterClassW = 7,
    SlotGetSysColor = 8,
    SlotGetSysColorBrush = 9,
    SlotDrawEdge = 10,
    SlotDrawFrameControl = 11,
    SlotSetScrollInfo = 12,
    SlotSetScrollPos = 13,
    SlotGetScrollInfo = 14,
    SlotEnableScrollBar = 15,
    SlotOpenThemeData = 16,
    SlotDrawThemeBackground = 17,
    SlotCloseThemeData = 18,
    SlotGetThemeColor = 19,
    SlotIsAppThemed = 20,
    SlotIsThemeActive = 21,
    SlotGetCurrentThemeName = 22,
    SlotGetThemeSysBool = 23,
    SlotGetThemeSysColor = 24,
    SlotGetThemePartSize = 25,
    SlotSystemParametersInfoW = 26,
    SlotDefWindowProcA = 27,
    SlotDefWindowProcW = 28,
    SlotDefMDIChildProcA = 29,
    SlotDefMDIChildProcW = 30,
    SlotDefFrameProcA = 31,
    SlotDefFrameProcW = 32,
    SlotDefDlgProcA = 33,
    SlotDefDlgProcW = 34,
    SlotCallWindowProcA = 35,
    SlotCallWindowProcW = 36,
    SlotCreateThread = 37,
    SlotFillRect = 38,
    SlotDeleteObject = 39,
    SlotAdjustWindowRectEx = 40,
};
