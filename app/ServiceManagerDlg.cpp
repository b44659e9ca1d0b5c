/*
 * Builds the main dialog and handles its window-level messages. The constructor applies the skin
 * and loads the icon. OnInitDialog sets up the list columns, allocates the service table, runs the
 * scan behind the modal loading dialog, selects the first row, sizes the window, shows the start
 * page in the web strip and builds the context menu. The message map sends commands, list and
 * header notifications, web-strip events and the custom fill message to handlers defined here and
 * in the other app/ handler files. The system menu also leads here, for the About box and for
 * context help.
 */
#include "app/ServiceManagerDlg.h"

#include <shellapi.h>

#include "app/AboutDlg.h"
#include "app/LoadDlg.h"
#include "app/ServiceList.h"
#include "app/ServiceListColumns.h"
#include "catalog/ProgramFile.h"
#include "catalog/ServiceEntry.h"
#include "framework/DataExchange.h"
#include "framework/DeviceContext.h"
#include "framework/ListView.h"
#include "framework/MessageBox.h"
#include "framework/ScopedHandle.h"
#include "skin/SkinManager.h"
#include "webpanel/BrowserEvents.h"
#include "webpanel/StartPage.h"

// A button and a menu item can share one handler: IDC_VERIFY_SIGNATURE and IDM_VERIFY_SIGNATURE
// both run OnVerifySignature, and IDC_PROGRAM_INFO and IDM_SEARCH_FILENAME_ONLINE both run
// OnGetProgramInfo. IDM_COPY is bound as a command and as an accelerator, so the menu item and the
// key both run OnCopyRow.
BEGIN_MESSAGE_MAP(CServiceManagerDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_COMMAND(IDM_SEARCH_FILENAME_ONLINE, OnGetProgramInfo)
ON_COMMAND(IDM_DESCRIPTION, OnShowDescription)
ON_COMMAND(IDM_PROPERTIES, OnShowProperties)
ON_COMMAND(IDM_OPEN_FOLDER_PATH, OnOpenFolderPath)
ON_COMMAND(IDM_VERIFY_SIGNATURE, OnVerifySignature)
ON_COMMAND(IDOK, OnApply)
ON_WM_CLOSE()
ON_BN_CLICKED(IDC_VERIFY_SIGNATURE, OnVerifySignature)
ON_BN_CLICKED(IDC_HIDE_MICROSOFT, OnHideMicrosoftServices)
ON_BN_CLICKED(IDC_PROGRAM_INFO, OnGetProgramInfo)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_SERVICE_LIST, OnListItemChanged)
ON_BN_CLICKED(IDC_START_STOP, OnStartStopService)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_HELPINFO()
ON_NOTIFY(NM_DBLCLK, IDC_SERVICE_LIST, OnListDoubleClick)
ON_NOTIFY(HDN_ITEMCLICKW, 0, OnHeaderItemClick)
ON_NOTIFY(NM_RCLICK, IDC_SERVICE_LIST, OnListRightClick)
ON_MESSAGE(FillServiceListMessage, OnFillServiceList)
ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopup)
ON_COMMAND(IDM_START_TYPE_AUTOMATIC, OnStartTypeAutomatic)
ON_COMMAND(IDM_START_TYPE_DELAYED, OnStartTypeDelayed)
ON_COMMAND(IDM_START_TYPE_MANUAL, OnStartTypeManual)
ON_COMMAND(IDM_START_TYPE_DISABLED, OnStartTypeDisabled)
ON_COMMAND(IDM_RESTART, OnRestartService)
ON_COMMAND(IDM_DEPENDENCIES, OnShowDependencies)
ON_COMMAND(IDM_OPEN_REGISTRY_KEY, OnOpenRegistryKey)
ON_COMMAND(IDM_COPY, OnCopyRow)
ON_ACCELERATOR(IDM_COPY, OnCopyRow)
ON_COMMAND(IDM_EXPORT_LIST, OnExportList)
ON_NOTIFY(PanelDocumentComplete, IDC_EXPLORER, OnPanelDocumentComplete)
ON_NOTIFY(PanelBeforeNavigate, IDC_EXPLORER, OnPanelBeforeNavigate)
END_MESSAGE_MAP()

CServiceManagerDlg::CServiceManagerDlg() : CDialog(IDD_SERVICEMANAGER_DIALOG) {
    // Without its skin file the program keeps the system's look, silently.
    CXTPSkinManager* skinManager = GetSkinManager();
    // The metrics option is ORed into the options already set, so the others stay on, and it is in
    // place before the skin file is applied.
    skinManager->SetSkinOptions(skinManager->GetSkinOptions() | SkinOptionMetrics);
    skinManager->ApplySkinFile(GetProgramFolderFile(L"default.cjstyles"), L"");
    // The icon comes from the executable's own resources and serves the title bar, the minimized
    // paint and the drag image.
    m_hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
}

void CServiceManagerDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    // Binds m_explorer to the IDC_EXPLORER control, so later calls on m_explorer act on the web
    // strip.
    DDX_Control(exchange, IDC_EXPLORER, m_explorer);
}

BOOL CServiceManagerDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    AddAboutItemToSystemMenu();
    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);
    // The columns must exist before the scan fills rows.
    SetUpServiceList();
    AllocateServiceTable();
    // This blocks in the loading dialog's modal loop, so the steps below run only after that
    // dialog has closed.
    RunScanWhileLoading();
    SelectFirstRow();
    // The size is given in raw pixels, not through ScaleX or ScaleY, and SWP_NOMOVE keeps the
    // position the dialog already has.
    SetWindowPos(nullptr, 0, 0, 1000, 600, SWP_NOMOVE | SWP_NOZORDER);
    ShowStartPage(m_explorer);
    m_pageChecked = 0;
    // This adds the title-bar question-mark button, whose SC_CONTEXTHELP command reaches
    // OnSysCommand.
    ModifyStyleEx(0, WS_EX_CONTEXTHELP);
    BuildContextMenu();
    // The accelerator table is attached to this window's handle, which exists only from
    // OnInitDialog on.
    m_accelerators.Attach(m_hWnd, IDR_ACCELERATORS);
    // Setting the caption again makes a skinned frame repaint it.
    wchar_t caption[256] = {};
    GetWindowText(caption, 256);
    SetWindowText(caption);
    // The list has the focus now; TRUE would move it to the first tab stop.
    return FALSE;
}

// The menu is left unchanged when there is no system menu, or when the About string resource is
// missing or empty, so a blank item can never appear.
void CServiceManagerDlg::AddAboutItemToSystemMenu() {
    MenuRef systemMenu(GetSystemMenu(false));
    if (!systemMenu)
        return;
    wchar_t text[256] = {};
    if (LoadStringW(GetModuleHandleW(nullptr), IDS_ABOUTBOX, text, 256) <= 0 || !text[0])
        return;
    systemMenu.AppendSeparator();
    systemMenu.AppendMenu(MF_STRING, IDM_ABOUTBOX, text);
}

void CServiceManagerDlg::SetUpServiceList() {
    ListView list(GetDlgItem(IDC_SERVICE_LIST));
    list.InsertColumn(ProgramNameColumn, L"Program Name", 200);
    list.InsertColumn(PublisherColumn, L"Publisher", 150);
    list.InsertColumn(StatusColumn, L"Status", 70);
    list.InsertColumn(LocationColumn, L"Location", 195);
    // Each row gets a check box, a click selects the whole row, and a label tip shows text that
    // the column cuts off.
    list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
}

void CServiceManagerDlg::RunScanWhileLoading() {
    HWND list = GetDlgItem(IDC_SERVICE_LIST);
    // The thread is never waited on, so its handle is let go at once.
    KernelHandle worker(CreateThread(nullptr, 0, &ScanThreadProc, list, 0, nullptr));
    // Without a worker the scan runs here; its sent messages then go straight
    // to the list, and the loading dialog ends at its first tick.
    if (!worker)
        ScanThreadProc(list);
    // While this modal loop runs, messages that the worker sends to the list are dispatched on
    // this thread.
    theLoadDlg.DoModal();
}

void CServiceManagerDlg::SelectFirstRow() {
    ListView list(GetDlgItem(IDC_SERVICE_LIST));
    ::SetFocus(list.GetSafeHwnd());
    // OnVerifySignature and OnStartStopService read the selection mark, so this makes them act on
    // row 0 from the start. With no rows, nothing is selected.
    list.SetSelectionMark(0);
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CServiceManagerDlg::BuildContextMenu() {
    // If the popup cannot be created, the menu stays empty and the administration commands are not
    // added either.
    if (!m_menu.CreatePopupMenu())
        return;
    m_menu.AppendMenu(MF_STRING, IDM_SEARCH_FILENAME_ONLINE, L"Search Filename Online");
    m_menu.AppendMenu(MF_STRING, IDM_DESCRIPTION, L"Description");
    m_menu.AppendMenu(MF_STRING, IDM_PROPERTIES, L"Properties");
    m_menu.AppendMenu(MF_STRING, IDM_OPEN_FOLDER_PATH, L"Open Folder Path");
    m_menu.AppendMenu(MF_STRING, IDM_VERIFY_SIGNATURE, L"Verify Digital Signature");
    // The administration commands are appended after these five items.
    AddAdministrationCommands();
}

void CServiceManagerDlg::OnSysCommand(UINT id, LPARAM) {
    // Help is opened, and the message still goes on to Default below.
    if (id == SC_CONTEXTHELP)
        OpenHelpFile();
    // The low four bits of a WM_SYSCOMMAND id are used by the system, so they are masked off
    // before the id is compared.
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about(m_hWnd);
        about.DoModal();
        return;
    }
    Default();
}

void CServiceManagerDlg::OnPaint() {
    // Only a minimized window gets the hand-drawn icon; otherwise default painting runs.
    if (!IsIconic()) {
        Default();
        return;
    }
    PaintDC dc(m_hWnd);
    // The background under the icon is erased through the paint DC before the icon is drawn.
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.Get()));
    const RECT client = GetClientRect();
    // The icon is centred; for example, a client area 36 wide with a 32-wide icon gives (36 - 32 +
    // 1) / 2 = 2.
    const int x = (client.right - client.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - client.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(dc.Get(), x, y, m_hIcon);
}

HCURSOR CServiceManagerDlg::OnQueryDragIcon() {
    return static_cast<HCURSOR>(m_hIcon);
}

BOOL CServiceManagerDlg::OnHelpInfo(HELPINFO*) {
    OpenHelpFile();
    // Returning TRUE marks F1 as handled after the help file has been opened.
    return TRUE;
}

void CServiceManagerDlg::OpenHelpFile() {
    const std::wstring path = GetProgramFolderFile(L"help\\Service_Manager.chm");
    // An empty path is taken to mean the help file was not found, and the message box replaces the
    // shell call.
    if (path.empty()) {
        AppMessageBox(L"Help not found. Please re-install", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The "Open" verb hands the .chm to its registered viewer, maximized; the result of the call
    // is not checked.
    ShellExecuteW(nullptr, L"Open", path.c_str(), nullptr, nullptr, SW_SHOWMAXIMIZED);
}
