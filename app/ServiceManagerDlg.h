#pragma once

#include <windows.h>

#include "app/ResourceIds.h"
#include "config/ServiceStartType.h"
#include "framework/Dialog.h"
#include "framework/DialogAccelerators.h"
#include "framework/Menu.h"
#include "webpanel/Explorer1.h"

// The main window: the service list, its command buttons, the Microsoft
// filter and the web strip. Every handler is defined here in app/, one file
// per group; the work itself (registry, service manager, shell, browser) is
// done by the subsystem folders, which know nothing of this dialog.
class CServiceManagerDlg : public CDialog {
public:
    CServiceManagerDlg();

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnHideMicrosoftServices();
    void OnListItemChanged(NMHDR* header, LRESULT* result);
    void OnSize(UINT type, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    BOOL OnHelpInfo(HELPINFO* info);
    void OnHeaderItemClick(NMHDR* header, LRESULT* result);
    void OnListRightClick(NMHDR* header, LRESULT* result);
    LRESULT OnFillServiceList(WPARAM hideMicrosoftServices, LPARAM list);

    // File inspection and lookup: SignatureCommandHandler.cpp,
    // LookupCommandHandlers.cpp.
    void OnVerifySignature();
    void OnGetProgramInfo();
    void OnListDoubleClick(NMHDR* header, LRESULT* result);
    void OnShowDescription();
    void OnShowProperties();
    void OnOpenFolderPath();

    // Startup changes (StartupChangesHandlers.cpp) and service control
    // (StartStopServiceHandler.cpp).
    void OnApply();
    void OnClose();
    void OnStartStopService();
    bool HasPendingStartupChanges() const;

    // Administration commands of the context menu (app/).
    LRESULT OnInitMenuPopup(WPARAM wParam, LPARAM lParam);
    void OnStartTypeAutomatic();
    void OnStartTypeDelayed();
    void OnStartTypeManual();
    void OnStartTypeDisabled();
    void OnRestartService();
    void OnShowDependencies();
    void OnOpenRegistryKey();
    void OnCopyRow();
    void OnExportList();

    // Events of the web strip, control 1006 (PanelEventHandlers.cpp).
    void OnPanelDocumentComplete(NMHDR* header, LRESULT* result);
    void OnPanelBeforeNavigate(NMHDR* header, LRESULT* result);

private:
    void AddAboutItemToSystemMenu();
    void SetUpServiceList();
    void RunScanWhileLoading();
    void SelectFirstRow();
    void BuildContextMenu();
    void OpenHelpFile();
    void AddAdministrationCommands();
    void SetSelectedStartType(StartType type);

    HICON m_hIcon;
    CExplorer1 m_explorer;
    int m_pageChecked = 0;
    CMenu m_menu;
    // The context menu's "Start type" submenu, owned by m_menu.
    HMENU m_startTypeMenu = nullptr;
    DialogAccelerators m_accelerators;

    DECLARE_MESSAGE_MAP()
};
