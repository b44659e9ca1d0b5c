#include "app/ServiceManagerDlg.h"

// The commands beyond the lookups come after a separator, so that the first
// five items stay where users know them.
void CServiceManagerDlg::AddAdministrationCommands() {
    m_menu.AppendMenu(MF_SEPARATOR);
    MenuHandle startTypes(::CreatePopupMenu());
    if (startTypes) {
        const MenuRef items(startTypes.Get());
        items.AppendMenu(MF_STRING, IDM_START_TYPE_AUTOMATIC, L"Automatic");
        items.AppendMenu(MF_STRING, IDM_START_TYPE_DELAYED, L"Automatic (delayed start)");
        items.AppendMenu(MF_STRING, IDM_START_TYPE_MANUAL, L"Manual");
        items.AppendMenu(MF_STRING, IDM_START_TYPE_DISABLED, L"Disabled");
        // Once appended, the submenu belongs to the context menu and goes with it.
        if (m_menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(startTypes.Get()),
                              L"Start type"))
            m_startTypeMenu = startTypes.Release();
    }
    m_menu.AppendMenu(MF_STRING, IDM_RESTART, L"Restart");
    m_menu.AppendMenu(MF_STRING, IDM_DEPENDENCIES, L"Dependencies...");
    m_menu.AppendMenu(MF_STRING, IDM_OPEN_REGISTRY_KEY, L"Open registry key");
    m_menu.AppendMenu(MF_STRING, IDM_COPY, L"Copy\tCtrl+C");
    m_menu.AppendMenu(MF_STRING, IDM_EXPORT_LIST, L"Export list...");
}
