/*
 * Shows the dependencies dialog for the selected row: the main dialog's handler reads the
 * service's name, looks up both dependency directions, and hands the results to CDependenciesDlg,
 * which fills two list views when it initialises.
 */
#include "app/DependenciesDlg.h"

#include "app/SelectedService.h"
#include "app/ServiceManagerDlg.h"
#include "framework/ListView.h"

namespace {

constexpr int ServiceColumn = 0;
constexpr int StateColumn = 1;

} // namespace

CDependenciesDlg::CDependenciesDlg(HWND parent, std::wstring displayName,
                                   std::vector<DependencyService> needed,
                                   std::vector<DependencyService> needing)
    : CDialog(IDD_DEPENDENCIES_DIALOG, parent), m_displayName(std::move(displayName)),
      m_needed(std::move(needed)), m_needing(std::move(needing)) {}

BOOL CDependenciesDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemTextW(m_hWnd, IDC_DEPENDENCIES_SERVICE, m_displayName.c_str());
    FillList(IDC_NEEDED_SERVICES, m_needed);
    FillList(IDC_NEEDING_SERVICES, m_needing);
    return TRUE;
}

void CDependenciesDlg::FillList(int controlId,
                                const std::vector<DependencyService>& services) const {
    const ListView list(GetDlgItem(controlId));
    list.InsertColumn(ServiceColumn, L"Service", 300);
    list.InsertColumn(StateColumn, L"State", 90);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
    int row = 0;
    for (const DependencyService& service : services) {
        // A failed insertion skips the service without advancing row, so later services take the
        // next free row and leave no gap.
        const int inserted = list.InsertItem(row, service.displayName.c_str());
        if (inserted < 0)
            continue;
        // The state goes into the index the list reports, which is where the name actually landed.
        list.SetItemText(inserted, StateColumn, service.state.c_str());
        ++row;
    }
}

void CServiceManagerDlg::OnShowDependencies() {
    const SelectedService selected = SelectedServiceOf(GetDlgItem(IDC_SERVICE_LIST));
    if (!selected.entry)
        return;
    const std::wstring serviceName = selected.entry->serviceName;
    // A service with no display name shows an empty heading; both dependency lists are read here,
    // before the dialog opens.
    CDependenciesDlg dialog(m_hWnd, selected.entry->displayName ? selected.entry->displayName : L"",
                            ServicesNeededBy(serviceName), ServicesNeeding(serviceName));
    dialog.DoModal();
}
