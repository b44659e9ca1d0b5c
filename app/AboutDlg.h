#pragma once

#include "app/ResourceIds.h"
#include "framework/Dialog.h"

// The about box: template 100 and nothing else; its OK button ends it.
class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(HWND parent) : CDialog(IDD_ABOUTBOX, parent) {}
};
