/*
 * Looks up the application object on each call; without one, or without a main window, the box has
 * no owner and the system's default caption.
 */
#include "framework/MessageBox.h"

#include "framework/Application.h"
#include "framework/Window.h"

int AppMessageBox(const wchar_t* text, UINT type) {
    CWinApp* application = CWinApp::Get();
    HWND owner = nullptr;
    const wchar_t* caption = nullptr;
    if (application) {
        caption = application->GetAppName();
        if (application->m_pMainWnd)
            owner = application->m_pMainWnd->GetSafeHwnd();
    }
    return MessageBoxW(owner, text, caption, type);
}
