#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "framework/Window.h"
#include "skin/hooks/SkinApiHookServices.h"

class CXTPSkinManager;
class CXTPSkinObjectClassInfo;

// One message that a skin object is handling; nested messages stack up.
struct DEFWINDOW_DESCRIPTIOR {
    int defProcType;
    // The platform function that a hook replaced; none for the subclass path.
    FARPROC realFunction;
    // The previous window procedure (CallWindowProc) or the MDI client window
    // (DefFrameProc).
    void* extra;
    UINT message;
};

// The skin's part of one window that it does not own: it sits in the window's
// subclass chain (or, for Windows Forms windows, sees its messages only where
// they reach a default procedure) and handles what concerns the skin.
//
// Lifetime is counted: the manager's map holds one reference, the window's
// subclass chain one, and every message being handled one, so an object that
// is detached while one of its handlers runs lives until that handler is done.
class CXTPSkinObject : public CWnd, public SkinObjectHookTarget {
public:
    CXTPSkinObject();
    ~CXTPSkinObject() override;

    void SetManager(CXTPSkinManager* manager) { m_manager = manager; }
    CXTPSkinManager* GetManager() const { return m_manager; }
    void SetClassInfo(const CXTPSkinObjectClassInfo* classInfo) { m_classInfo = classInfo; }
    // The kind that the manager's window-class table chose.
    const CXTPSkinObjectClassInfo* GetClassInfo() const { return m_classInfo; }
    // Windows Forms windows keep their own procedure.
    void SetAttachedWithoutSubclassing(bool value) { m_withoutSubclassing = value; }
    bool IsAttachedWithoutSubclassing() const override { return m_withoutSubclassing; }
    bool IsPaused() const override { return m_paused; }
    const std::wstring& GetThemeClassName() const { return m_themeClassName; }
    WNDPROC GetPreviousProc() const { return m_previousProc; }

    // Takes the window; called by the manager once the object is in its map.
    bool Attach(HWND window, const CREATESTRUCTW* creation, bool beingCreated);
    // Lets the window go. On another thread than the window's, the chain
    // entry can only be removed by the window's own thread: it then passes
    // every message through until WM_NCDESTROY takes it out.
    void Detach(bool windowDestroyed);

    void InternalAddRef() { ++m_references; }
    void InternalRelease();

    void PushDefWindowProc(UINT message, int kind, FARPROC realFunction, void* extra) override;
    void PopDefWindowProc() override;
    // The message of the innermost record; 0 when none is being handled.
    UINT GetHandledMessage();
    bool IsHandlingDefProcMessage(UINT message) override;
    // A window without a frame has no scroll bars of the skin's.
    void RedrawScrollBar(int) override {}
    bool GetTrackPosition(int, int&) const override { return false; }

    virtual void NotifySkinChanged(bool wasEnabled, bool isEnabled);
    virtual void OnSkinRefresh();
    virtual void OnAttached(const CREATESTRUCTW* creation, bool beingCreated);
    virtual void OnDetached(bool windowDestroyed);
    // The subclass path: true when the object handled the message.
    virtual bool PreviewMessage(UINT message, WPARAM& wParam, LPARAM& lParam, LRESULT& result);
    // The default-procedure path (the hooks): true when handled.
    bool HandleDefProcMessage(UINT message, WPARAM& wParam, LPARAM& lParam,
                              LRESULT& result) override;
    // True when the message belongs to the default-procedure path because the
    // window has a procedure of the application's own.
    bool WantsDefProcMessage(UINT message) override;
    virtual bool IsMessageSkipped(UINT message);

    // The window's normal behaviour for the message: the procedure that the
    // message came from, without passing through the hooks again.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // The message map of the object decides; false when it has no entry.
    bool DispatchToMessageMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Run when the window's answer to the state query changes.
    virtual void OnPausedChanged();

    CXTPSkinManager* m_manager = nullptr;
    std::wstring m_themeClassName = L"WINDOW";
    bool m_unicode = true;
    // Non-zero: the window has an application procedure of its own.
    std::uintptr_t m_customProcBound = 0x70000000;

private:
    static LRESULT CALLBACK HookWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR id, DWORD_PTR objectData);
    LRESULT HandleSubclassMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void LeaveChain();

    const CXTPSkinObjectClassInfo* m_classInfo = nullptr;
    WNDPROC m_previousProc = nullptr;
    bool m_withoutSubclassing = false;
    bool m_paused = false;
    bool m_inChain = false;
    std::atomic<bool> m_detached{false};
    DWORD m_windowThread = 0;
    std::atomic<long> m_references{1};
    std::mutex m_recordsLock;
    std::vector<DEFWINDOW_DESCRIPTIOR> m_records;
};
