/*
 * Opens the registry editor at the selected service's key, through the editor's start key.
 */
#include "app/ServiceManagerDlg.h"

#include "app/SelectedService.h"
#include "framework/MessageBox.h"
#include "inspect/RegistryEditor.h"

void CServiceManagerDlg::OnOpenRegistryKey() {
    const SelectedService selected = SelectedServiceOf(GetDlgItem(IDC_SERVICE_LIST));
    // Without a selection or a key path nothing happens and no message appears.
    if (!selected.entry || !selected.entry->keyPath)
        return;
    if (!SetRegistryEditorStartKey(MachineKeyName(selected.entry->keyPath)) ||
        !StartRegistryEditor())
        AppMessageBox(L"Unable to open the registry editor.", MB_OK | MB_ICONINFORMATION);
}
