#pragma once

// Resource and control ids of the program. Shared by the resource script and
// the code, so it holds preprocessor definitions only.

#define IDR_MAINFRAME 128
#define IDS_ABOUTBOX 101

#define IDD_ABOUTBOX 100
#define IDD_SERVICEMANAGER_DIALOG 102
#define IDD_LOADING_DIALOG 130

// Main dialog (template 102).
#define IDC_SERVICE_LIST 1000
#define IDC_PROGRAM_INFO_BY_FILE 1001
#define IDC_VERIFY_SIGNATURE 1002
#define IDC_HIDE_MICROSOFT 1003
#define IDC_PROGRAM_INFO 1004
#define IDC_START_STOP 1005
#define IDC_EXPLORER 1006

// Loading dialog (template 130).
#define IDC_LOADING_PROGRESS 1007

// Context menu of the service list.
#define IDM_SEARCH_FILENAME_ONLINE 7001
#define IDM_DESCRIPTION 7002
#define IDM_PROPERTIES 7003
#define IDM_OPEN_FOLDER_PATH 7004
#define IDM_VERIFY_SIGNATURE 7005
// Its administration commands, after a separator.
#define IDM_START_TYPE_AUTOMATIC 7010
#define IDM_START_TYPE_DELAYED 7011
#define IDM_START_TYPE_MANUAL 7012
#define IDM_START_TYPE_DISABLED 7013
#define IDM_RESTART 7014
#define IDM_DEPENDENCIES 7015
#define IDM_OPEN_REGISTRY_KEY 7016
#define IDM_COPY 7017
#define IDM_EXPORT_LIST 7018

// Keyboard accelerators of the main window.
#define IDR_ACCELERATORS 131

// Dependencies dialog.
#define IDD_DEPENDENCIES_DIALOG 140
#define IDC_NEEDED_SERVICES 1020
#define IDC_NEEDING_SERVICES 1021
#define IDC_DEPENDENCIES_SERVICE 1022

// System-menu command of the about box.
#define IDM_ABOUTBOX 0x0010
