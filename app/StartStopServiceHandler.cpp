/*
 * Starts or stops the selected service, choosing by the button's caption: "Start Service" starts
 * it, and any other caption stops it. On success the caption switches to the opposite action, the
 * row's Status column is updated and a confirmation is shown; on failure only a message is shown
 * and nothing changes. The caption therefore carries the state, so it must match the selected row.
 */
#include "app/ServiceManagerDlg.h"

#include <cwchar>

#include "app/ServiceList.h"
#include "app/ServiceListColumns.h"
#include "catalog/ServiceEntry.h"
#include "control/ServiceStart.h"
#include "control/ServiceStop.h"
#include "framework/ListView.h"
#include "framework/MessageBox.h"

namespace {

constexpr int CaptionLength = 100;

void StartService(HWND button, const ListView& list, int row, const wchar_t* serviceName) {
    if (StartServiceByName(serviceName) != 0) {
        AppMessageBox(L"Unable to start the service.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    SetWindowTextW(button, L"Stop Service");
    list.SetItemText(row, StatusColumn, RunningStatusText);
    AppMessageBox(L"Service Started", MB_OK | MB_ICONINFORMATION);
}

void StopService(HWND button, const ListView& list, int row, const wchar_t* serviceName) {
    // The stop is attempted only if the service can be opened with full rights; otherwise the same
    // failure message is shown.
    if (!CanOpenServiceWithFullRights(serviceName) || StopServiceAndWait(serviceName) != 0) {
        AppMessageBox(L"Unable to stop the service.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    SetWindowTextW(button, L"Start Service");
    list.SetItemText(row, StatusColumn, StoppedStatusText);
    AppMessageBox(L"Service Stopped", MB_OK | MB_ICONINFORMATION);
}

} // namespace

void CServiceManagerDlg::OnStartStopService() {
    const HWND button = GetDlgItem(IDC_START_STOP);
    wchar_t caption[CaptionLength] = {};
    ::GetWindowTextW(button, caption, CaptionLength);
    const ListView list(GetDlgItem(IDC_SERVICE_LIST));
    const int row = list.GetSelectionMark();
    // With no marked row (-1), or a row whose item data has no table entry, the handler returns
    // without any message.
    if (row < 0)
        return;
    const ServiceEntry* entry = ServiceTableEntry(list.GetItemData(row));
    if (!entry)
        return;
    const wchar_t* serviceName = entry->serviceName;
    if (std::wcscmp(caption, L"Start Service") == 0)
        StartService(button, list, row, serviceName);
    else
        StopService(button, list, row, serviceName);
}
