#pragma once

#include <windows.h>

// Keyboard accelerators for a dialog that runs in the dialog manager's modal
// loop, which translates none by itself. While an object of this class lives,
// keys typed in the dialog or its controls are looked up in the table and
// become WM_COMMAND messages to the dialog. One per thread; the table is
// loaded from the program's resources and released with the object.
class DialogAccelerators {
public:
    DialogAccelerators() = default;
    ~DialogAccelerators();
    DialogAccelerators(const DialogAccelerators&) = delete;
    DialogAccelerators& operator=(const DialogAccelerators&) = delete;

    bool Attach(HWND dialog, UINT tableId);

private:
    static LRESULT CALLBACK MessageFilter(int code, WPARAM wParam, LPARAM lParam);
    void Detach();

    HWND m_dialog = nullptr;
    HACCEL m_table = nullptr;
    HHOOK m_hook = nullptr;
};
