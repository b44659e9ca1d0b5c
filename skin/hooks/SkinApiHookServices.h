#pragma once

#include <windows.h>

#include "skin/SkinManagerServices.h"

class CXTPSkinManagerClass;

// How a message that a skin object handles reached it.
enum DefWindowProcKind : int {
    DefProcSubclass = 0,
    DefProcCallWindowProc = 1,
    DefProcDefWindowProc = 2,
    DefProcDefMDIChildProc = 3,
    DefProcDefFrameProc = 4,
    DefProcDefDlgProc = 5,
};

// What the replaced default procedures and scroll-bar functions ask of a
// window's skin object.
class SkinObjectHookTarget {
public:
    virtual ~SkinObjectHookTarget() = default;

    virtual bool IsPaused() const = 0;
    // Served only through the hooked default procedures: its window keeps its
    // own procedure.
    virtual bool IsAttachedWithoutSubclassing() const = 0;
    // Whether the newest default-procedure record is for this message, that
    // is, the object is already handling it.
    virtual bool IsHandlingDefProcMessage(UINT message) = 0;

    virtual bool WantsDefProcMessage(UINT message) = 0;
    virtual bool HandleDefProcMessage(UINT message, WPARAM& wParam, LPARAM& lParam,
                                      LRESULT& result) = 0;
    // Each pushed record keeps the object alive until it is popped.
    virtual void PushDefWindowProc(UINT message, int kind, FARPROC realFunction, void* extra) = 0;
    virtual void PopDefWindowProc() = 0;

    // SB_HORZ or SB_VERT of the frame, drawn again now.
    virtual void RedrawScrollBar(int bar) = 0;
    // The thumb position while the user drags that bar's thumb.
    virtual bool GetTrackPosition(int bar, int& position) const = 0;
};

// What the API hooks ask of the skin manager, beyond what the skin's own
// objects ask of it.
class SkinApiHookServices : public SkinManagerServices {
public:
    virtual bool IsEnabled() const = 0;
    // Whether threads started through the replaced CreateThread get the
    // window-creation hook.
    virtual bool GetAutoApplyNewThreads() const = 0;
    // The window-creation hook of the calling thread, installed once per thread.
    virtual void EnableCurrentThread() = 0;

    // The theme class behind a theme handle, or none when the handle is no
    // class of the loaded skin.
    virtual CXTPSkinManagerClass* IsSkinClass(HANDLE themeHandle) = 0;
    // The skin colour of a theme colour id 1601 to 1631; 0xFFFFFFFF otherwise.
    virtual COLORREF GetThemeSysColor(int colorId) = 0;
    // The Bool of class SYSMETRICS; 0 when the skin has none.
    virtual BOOL GetThemeSysBool(int boolId) = 0;

    virtual SkinObjectHookTarget* FindSkinObject(HWND window) = 0;
    virtual void RemoveSkinObject(HWND window, bool windowDestroyed) = 0;
};
