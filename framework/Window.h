#pragma once

#include <windows.h>

#include "framework/MessageMap.h"

// Wraps one window handle without owning it: the window belongs to the system
// (or to its parent dialog), and destroying a CWnd never destroys the window.
//
// A CWnd that is attached to its window through SubclassWindow receives the
// window's messages: they go through its message map and, when no entry takes
// them, on down the window's chain of procedures (the default procedure).
//
// Attaching uses the common controls' subclass chain (SetWindowSubclass) with
// the object as the chain entry's reference data, not a replaced window
// procedure: other parties (the skin framework's objects) sit on the same
// windows, and each of them may come and go in any order without cutting the
// others out of the chain. A message finds its object in the window's own
// chain entry, so no process-wide table or lock is involved.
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
    // The answer of the rest of the window's chain to a message; only valid
    // while this object handles a message of its window.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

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

    // Runs the message through WindowProc with the current message set and
    // with nothing escaping to the caller.
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

private:
    friend class CDialog;
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR object);

    bool m_subclassed = false;
};

// Makes a message the thread's current one (CWnd::GetCurrentMessage) while a
// handler runs, and puts the outer one back afterwards.
class CurrentMessageScope {
public:
    CurrentMessageScope(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    ~CurrentMessageScope();
    CurrentMessageScope(const CurrentMessageScope&) = delete;
    CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

private:
    MSG m_saved;
};
