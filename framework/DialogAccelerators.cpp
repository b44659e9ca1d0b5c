#include "framework/DialogAccelerators.h"

namespace {
// The hook procedure has no context of its own; the thread's one object is it.
thread_local DialogAccelerators* threadAccelerators = nullptr;
} // namespace

DialogAccelerators::~DialogAccelerators() {
    Detach();
}

bool DialogAccelerators::Attach(HWND dialog, UINT tableId) {
    if (threadAccelerators)
        return false;
    m_table = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(tableId));
    if (!m_table)
        return false;
    // The dialog manager offers every message of its loop to this thread's
    // message filters before it handles it, so a filter can translate keys.
    m_hook = SetWindowsHookExW(WH_MSGFILTER, &MessageFilter, nullptr, GetCurrentThreadId());
    if (!m_hook) {
        Detach();
        return false;
    }
    m_dialog = dialog;
    threadAccelerators = this;
    return true;
}

void DialogAccelerators::Detach() {
    if (threadAccelerators == this)
        threadAccelerators = nullptr;
    if (m_hook)
        UnhookWindowsHookEx(m_hook);
    if (m_table)
        DestroyAcceleratorTable(m_table);
    m_hook = nullptr;
    m_table = nullptr;
    m_dialog = nullptr;
}

// Only keys meant for the dialog itself are translated: a message box or
// another dialog above it runs the same kind of loop on this thread.
LRESULT CALLBACK DialogAccelerators::MessageFilter(int code, WPARAM wParam, LPARAM lParam) {
    const DialogAccelerators* self = threadAccelerators;
    auto* message = reinterpret_cast<MSG*>(lParam);
    if (code == MSGF_DIALOGBOX && self && message &&
        (message->hwnd == self->m_dialog || IsChild(self->m_dialog, message->hwnd)) &&
        TranslateAcceleratorW(self->m_dialog, self->m_table, message))
        return TRUE;
    return CallNextHookEx(self ? self->m_hook : nullptr, code, wParam, lParam);
}
