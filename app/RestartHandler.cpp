/*
 * Restarts the selected service and shows how it went; the row's Status and the start/stop caption
 * are updated only when the outcome says which state the service is now in.
 */
#include "app/ServiceManagerDlg.h"

#include "app/SelectedService.h"
#include "app/ServiceList.h"
#include "app/ServiceListColumns.h"
#include "control/RestartService.h"
#include "framework/ListView.h"
#include "framework/MessageBox.h"

namespace {

// Each failure names the service that failed, which the outcome reports.
std::wstring RestartMessage(const RestartOutcome& outcome) {
    switch (outcome.failure) {
    case RestartOutcome::Failure::Stop:
        return L"Unable to restart: \"" + outcome.failedService + L"\" could not be stopped.";
    case RestartOutcome::Failure::Start:
        return L"Unable to restart: \"" + outcome.failedService + L"\" could not be started.";
    default:
        return L"Service Restarted";
    }
}

} // namespace

// The row's Status follows what the restart left, as after a start or stop;
// the button's caption follows the selected row, which is this one.
void CServiceManagerDlg::OnRestartService() {
    const ListView list(GetDlgItem(IDC_SERVICE_LIST));
    const SelectedService selected = SelectedServiceOf(list.GetSafeHwnd());
    if (!selected.entry)
        return;
    const RestartOutcome outcome = RestartService(selected.entry->serviceName);
    // Success means running; a failure that left the service stopped means stopped; any other
    // failure leaves the row and caption as they were.
    if (outcome.failure == RestartOutcome::Failure::None || outcome.leftStopped) {
        const bool running = !outcome.leftStopped;
        list.SetItemText(selected.row, StatusColumn,
                         running ? RunningStatusText : StoppedStatusText);
        SetDlgItemTextW(m_hWnd, IDC_START_STOP, running ? L"Stop Service" : L"Start Service");
    }
    AppMessageBox(RestartMessage(outcome).c_str(), MB_OK | MB_ICONINFORMATION);
}
