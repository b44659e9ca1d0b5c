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

// System-menu command of the about box.
#define IDM_ABOUTBOX 0x0010
