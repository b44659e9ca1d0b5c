#include "app/ServiceManagerDlg.h"

#include "catalog/ServiceEntry.h"
#include "config/StartupChanges.h"
#include "framework/ListView.h"
#include "framework/MessageBox.h"

namespace {

// Only a pass in which every step succeeded may say so; a failed row stays
// pending and is tried again by the next Apply or on closing.
const wchar_t* ApplyMessage(const StartupChangesResult& result) {
    if (!result.changed)
        return L"You did not make any change";
    return result.failed ? L"Some settings could not be applied." : L"Settings Applied";
}

} // namespace

void CServiceManagerDlg::OnApply() {
    const HWND list = GetDlgItem(IDC_SERVICE_LIST);
    if (ListView(list).GetItemCount() <= 0)
        AppMessageBox(L"There are no items in the list", MB_OK);
    AppMessageBox(ApplyMessage(ApplyStartupChanges(list)), MB_OK | MB_ICONINFORMATION);
}

bool CServiceManagerDlg::HasPendingStartupChanges() const {
    return ListHasPendingStartupChanges(GetDlgItem(IDC_SERVICE_LIST));
}

void CServiceManagerDlg::OnClose() {
    if (HasPendingStartupChanges() &&
        AppMessageBox(L"You have made changes to Startup List. Do you want to apply these changes?",
                      MB_YESNO | MB_ICONINFORMATION) == IDYES)
        OnApply();
    FreeServiceTable();
    Default();
}
