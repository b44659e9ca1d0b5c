#pragma once

#include <windows.h>

#include <atomic>

#include "framework/Dialog.h"

// "Loading Services...": shown while the scan runs on its worker thread. The
// user cannot end it; it ends itself at the first timer tick after the worker
// has set scanFinished, so it stays up at least one tick even for a fast scan.
class CLoadDlg : public CDialog {
public:
    CLoadDlg();

    // Set once by the worker after its last write to the service table and the
    // list (release); read by the timer (acquire), so the table is complete
    // when the dialog ends.
    std::atomic<int> scanFinished{0};

protected:
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id);
    void OnIgnoreCommand();

    DECLARE_MESSAGE_MAP()
};

// The one loading dialog of the process.
extern CLoadDlg theLoadDlg;

// Worker entry point: scans the services into the table and the list (the
// parameter is the list's window handle), then sets theLoadDlg.scanFinished,
// also when the scan fails with an exception. Answers 0, or 1 after such a
// failure.
DWORD WINAPI ScanThreadProc(LPVOID list);
