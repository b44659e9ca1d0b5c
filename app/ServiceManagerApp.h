#pragma once

#include "framework/Application.h"

// Runs the main dialog once; the process ends when it closes.
class CServiceManagerApp : public CWinApp {
protected:
    BOOL InitInstance() override;
};

extern CServiceManagerApp theApp;
