#pragma once

#include <windows.h>

#include "framework/MessageMap.h"

// Wraps one window handle without owning it: the window belongs to the system
// (or to its parent dialog), and destroying a CWnd never destroys the window.
//
// A CWnd that is attached to its window through SubclassWindow receives the
// window's messages: they go through its message map and, when no entry takes
// them, to the window procedure that was in place before (the default
// procedure). Every attached window is listed in one process-wide map from
// handle to object, so that the object can be found from the handle.
class CWnd {
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The object attached to a window, or null.
    static CWnd* FromHandlePermanent(HWND window);

    // Routes the window's messages through this object until the window is
    // destroyed or UnsubclassWindow is called. Fails when this object or the
    // window is already attached.
    bool SubclassWindow(HWND window);
    HWND UnsubclassWindow();

    // The message being handled on this thread. Code that must run a nested
    // message with the outer one still to finish saves and restores it.
    static MSG* GetCurrentMessage();

    // The default procedure's answer to the current message.
    LRESULT Default();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    void SetWindowText(const wchar_t* text) const { ::SetWindowTextW(m_hWnd, text); }
    int GetWindowText(wchar_t* text, int capacity) const {
        return ::GetWindowTextW(m_hWnd, text, capacity);
    }
    RECT GetClientRect() const {
        RECT rect{};
        ::GetClientRect(m_hWnd, &rect);
        return rect;
    }
    bool SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags) const {
        return ::SetWindowPos(m_hWnd, insertAfter, x, y, width, height, flags) != FALSE;
    }
    bool IsIconic() const { return ::IsIconic(m_hWnd) != FALSE; }
    HICON SetIcon(HICON icon, bool big) const {
        return reinterpret_cast<HICON>(
            SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
    }
    void ModifyStyleEx(DWORD remove, DWORD add) const;
    HMENU GetSystemMenu(bool revert) const { return ::GetSystemMenu(m_hWnd, revert); }
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse) const {
        return ::SetTimer(m_hWnd, id, elapse, nullptr);
    }

    // The class's own message map; every class that has one declares these
    // through DECLARE_MESSAGE_MAP.
    static const MessageMap* GetThisMessageMap();

protected:
    virtual const MessageMap* GetMessageMap() const;

    // Message map first, then the default procedure.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;

private:
    friend class CDialog;
    static LRESULT CALLBACK StaticWindowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    WNDPROC m_superProc = nullptr;
};
