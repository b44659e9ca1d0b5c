#include "app/ServiceManagerDlg.h"

#include "app/SelectedService.h"
#include "config/ServiceStartType.h"
#include "framework/ListView.h"
#include "framework/MessageBox.h"

namespace {

constexpr struct {
    UINT command;
    StartType type;
} StartTypeCommands[] = {
    {IDM_START_TYPE_AUTOMATIC, StartType::Automatic},
    {IDM_START_TYPE_DELAYED, StartType::AutomaticDelayed},
    {IDM_START_TYPE_MANUAL, StartType::Manual},
    {IDM_START_TYPE_DISABLED, StartType::Disabled},
};

} // namespace

// The submenu shows the type that the service's key holds now, which is what
// Apply and the commands below have written, whatever the scan read.
LRESULT CServiceManagerDlg::OnInitMenuPopup(WPARAM wParam, LPARAM) {
    const auto menu = reinterpret_cast<HMENU>(wParam);
    if (menu != m_startTypeMenu)
        return 0;
    const SelectedService selected = SelectedServiceOf(GetDlgItem(IDC_SERVICE_LIST));
    const StartType current =
        selected.entry ? ReadServiceStartType(selected.entry->keyPath) : StartType::Unknown;
    for (const auto& item : StartTypeCommands)
        CheckMenuItem(menu, item.command,
                      MF_BYCOMMAND | (item.type == current ? MF_CHECKED : MF_UNCHECKED));
    return 0;
}

void CServiceManagerDlg::OnStartTypeAutomatic() {
    SetSelectedStartType(StartType::Automatic);
}

void CServiceManagerDlg::OnStartTypeDelayed() {
    SetSelectedStartType(StartType::AutomaticDelayed);
}

void CServiceManagerDlg::OnStartTypeManual() {
    SetSelectedStartType(StartType::Manual);
}

void CServiceManagerDlg::OnStartTypeDisabled() {
    SetSelectedStartType(StartType::Disabled);
}

// The change is applied at once, so the row's box shows the applied state
// again: a pending tick or untick of that row is settled by the choice.
void CServiceManagerDlg::SetSelectedStartType(StartType type) {
    const ListView list(GetDlgItem(IDC_SERVICE_LIST));
    const SelectedService selected = SelectedServiceOf(list.GetSafeHwnd());
    if (!selected.entry)
        return;
    if (ChangeServiceStartType(*selected.entry, type) != 0) {
        AppMessageBox(L"Unable to change the start type.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    list.SetCheck(selected.row, selected.entry->startEnabled != 0);
}
