/*
 * Declares the replacements that the hook table installs in place of loader, windowing, graphics
 * and theme functions. Each has the exact signature of the platform function it stands for, so its
 * address can take that function's place. EnabledSkinManager is the shared gate: it yields the
 * skin manager only while that manager reports itself enabled, and the replacements that use it
 * pass calls straight to the platform when it yields none. The table in HookTable.cpp pairs each
 * replacement with its slot, library and export name, and with the manager option that must be on
 * for the hook to be added.
 */
#pragma once

#include <windows.h>
#include <uxtheme.h>

// Only declared here, so this header does not need the manager's definition; callers include
// SkinApiHookServices.h to use it.
class SkinApiHookServices;

// The manager whose skin answers, while it has a skin in force; none otherwise.
SkinApiHookServices* EnabledSkinManager();

// The replacements of the hook table, with the platform's signatures.
HMODULE WINAPI SkinnedLoadLibraryA(LPCSTR fileName);
HMODULE WINAPI SkinnedLoadLibraryW(LPCWSTR fileName);
HMODULE WINAPI SkinnedLoadLibraryExA(LPCSTR fileName, HANDLE file, DWORD flags);
HMODULE WINAPI SkinnedLoadLibraryExW(LPCWSTR fileName, HANDLE file, DWORD flags);
// Its definition hands out replacements for theme-library names looked up on the sentinel module
// or on other modules, and leaves ordinals and the real theme library alone.
FARPROC WINAPI SkinnedGetProcAddress(HMODULE module, LPCSTR name);
HMODULE WINAPI SkinnedGetModuleHandleA(LPCSTR moduleName);
// When the enabled skin applies itself to new threads, the start routine is wrapped so the new
// thread is enabled for the skin before the caller's routine runs.
HANDLE WINAPI SkinnedCreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize,
                                  LPTHREAD_START_ROUTINE startRoutine, LPVOID parameter,
                                  DWORD flags, LPDWORD threadId);

ATOM WINAPI SkinnedRegisterClassA(const WNDCLASSA* windowClass);
ATOM WINAPI SkinnedRegisterClassW(const WNDCLASSW* windowClass);

// These colour and drawing replacements are added only with the Colors option in the hook table.
DWORD WINAPI SkinnedGetSysColor(int index);
HBRUSH WINAPI SkinnedGetSysColorBrush(int index);
int WINAPI SkinnedFillRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL WINAPI SkinnedDeleteObject(HGDIOBJ object);
BOOL WINAPI SkinnedDrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags);
BOOL WINAPI SkinnedDrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state);

// Both are added only with the Metrics option.
BOOL WINAPI SkinnedSystemParametersInfoW(UINT action, UINT parameter, PVOID value, UINT winIni);
BOOL WINAPI SkinnedAdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);

// The scroll-bar replacements are added only with the Frame option.
int WINAPI SkinnedSetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw);
int WINAPI SkinnedSetScrollPos(HWND window, int bar, int position, BOOL redraw);
BOOL WINAPI SkinnedGetScrollInfo(HWND window, int bar, LPSCROLLINFO info);
BOOL WINAPI SkinnedEnableScrollBar(HWND window, UINT which, UINT arrows);

// The theme-library replacements, like the colour ones, are added only with the Colors option.
HTHEME WINAPI SkinnedOpenThemeData(HWND window, LPCWSTR classList);
HRESULT WINAPI SkinnedDrawThemeBackground(HTHEME theme, HDC dc, int part, int state,
                                          const RECT* rect, const RECT* clipRect);
HRESULT WINAPI SkinnedCloseThemeData(HTHEME theme);
HRESULT WINAPI SkinnedGetThemeColor(HTHEME theme, int part, int state, int propertyId,
                                    COLORREF* color);
BOOL WINAPI SkinnedIsAppThemed();
BOOL WINAPI SkinnedIsThemeActive();
HRESULT WINAPI SkinnedGetCurrentThemeName(LPWSTR fileName, int fileNameSize, LPWSTR colorName,
                                          int colorNameSize, LPWSTR sizeName, int sizeNameSize);
BOOL WINAPI SkinnedGetThemeSysBool(HTHEME theme, int boolId);
COLORREF WINAPI SkinnedGetThemeSysColor(HTHEME theme, int colorId);
HRESULT WINAPI SkinnedGetThemePartSize(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                       THEMESIZE sizeKind, SIZE* size);

// The default procedures and both CallWindowProc forms carry the Always condition, so they are
// hooked whatever options are set.
LRESULT WINAPI SkinnedDefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI SkinnedDefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI SkinnedDefFrameProcA(HWND window, HWND mdiClient, UINT message, WPARAM wParam,
                                    LPARAM lParam);
LRESULT WINAPI SkinnedDefFrameProcW(HWND window, HWND mdiClient, UINT message, WPARAM wParam,
                                    LPARAM lParam);
LRESULT WINAPI SkinnedDefDlgProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI SkinnedDefDlgProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI SkinnedDefMDIChildProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI SkinnedDefMDIChildProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI SkinnedCallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                                      LPARAM lParam);
LRESULT WINAPI SkinnedCallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                                      LPARAM lParam);
