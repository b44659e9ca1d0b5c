#include "app/ServiceManagerApp.h"

#include <commctrl.h>

#include "app/ServiceManagerDlg.h"
#include "framework/OleInitialization.h"
#include "webpanel/Explorer1.h"

CServiceManagerApp theApp;

BOOL CServiceManagerApp::InitInstance() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_WIN95_CLASSES;
    InitCommonControlsEx(&controls);
    CWinApp::InitInstance();
    // Control 1006 hosts the browser control, an ActiveX control.
    OleInitialization ole;
    // The main template names control 1006 by this class; without it the
    // dialog cannot be created.
    CExplorer1::RegisterHostClass(GetInstance());

    CServiceManagerDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    // No message loop of our own: the process ends with the dialog.
    return FALSE;
}
