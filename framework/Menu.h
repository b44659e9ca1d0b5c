#pragma once

#include <windows.h>

#include "framework/ScopedHandle.h"

// Operations on a menu that someone else owns, such as a window's system menu.
class MenuRef {
public:
    explicit MenuRef(HMENU menu) : m_menu(menu) {}

    explicit operator bool() const { return m_menu != nullptr; }

    bool AppendMenu(UINT flags, UINT_PTR id = 0, const wchar_t* text = nullptr) const {
        return ::AppendMenuW(m_menu, flags, id, text) != FALSE;
    }
    bool AppendSeparator() const { return AppendMenu(MF_SEPARATOR); }
    // Shows the menu at a screen position; the chosen command goes to owner
    // as WM_COMMAND.
    bool TrackPopupMenu(UINT flags, int x, int y, HWND owner) const {
        return ::TrackPopupMenu(m_menu, flags, x, y, 0, owner, nullptr) != FALSE;
    }

private:
    HMENU m_menu;
};

// A menu that this object owns and destroys with itself.
class CMenu {
public:
    bool CreatePopupMenu() {
        m_menu.Reset(::CreatePopupMenu());
        return static_cast<bool>(m_menu);
    }
    MenuRef Ref() const { return MenuRef(m_menu.Get()); }

    bool AppendMenu(UINT flags, UINT_PTR id = 0, const wchar_t* text = nullptr) const {
        return Ref().AppendMenu(flags, id, text);
    }
    bool TrackPopupMenu(UINT flags, int x, int y, HWND owner) const {
        return Ref().TrackPopupMenu(flags, x, y, owner);
    }

private:
    MenuHandle m_menu;
};
