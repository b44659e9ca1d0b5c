#pragma once

#include <windows.h>

class CWnd;

// The application object: one per process, constructed statically by the
// program. The entry point hands control to RunApplication, which runs the
// start-up operation InitInstance once; a dialog-based program runs its main
// dialog there and answers FALSE, and the process ends.
class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // The one application object, or null before it is constructed.
    static CWinApp* Get();

    // Runs InitInstance the first time it is called; later calls do nothing
    // and answer 0. Answers the process exit code.
    static int RunApplication(HINSTANCE instance);

    HINSTANCE GetInstance() const { return m_instance; }
    // The program file's base name, e.g. "ServiceManager".
    const wchar_t* GetAppName() const { return m_appName; }

    CWnd* m_pMainWnd = nullptr;

protected:
    virtual BOOL InitInstance();

private:
    void ReadAppName();

    HINSTANCE m_instance = nullptr;
    bool m_started = false;
    wchar_t m_appName[MAX_PATH] = {};
};
