#include <windows.h>

#include "app/CommandLineExport.h"
#include "framework/Application.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // "/export FILE" writes the list and ends without any window.
    if (const std::optional<std::wstring> path = ExportPathOfCommandLine(GetCommandLineW()))
        return RunCommandLineExport(*path);
    return CWinApp::RunApplication(instance);
}
