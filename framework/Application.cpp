/*
 * Keeps one process-wide pointer to the most recently constructed CWinApp. RunApplication uses it
 * to store the instance, read the program's name and call InitInstance, in that order, once per
 * process.
 */
#include "framework/Application.h"

#include <cwchar>

namespace {
CWinApp* application = nullptr;
} // namespace

CWinApp::CWinApp() {
    application = this;
}

CWinApp::~CWinApp() {
    // Cleared only if no later object has taken the pointer.
    if (application == this)
        application = nullptr;
}

CWinApp* CWinApp::Get() {
    return application;
}

int CWinApp::RunApplication(HINSTANCE instance) {
    if (!application || application->m_started)
        return 0;
    application->m_started = true;
    application->m_instance = instance;
    application->ReadAppName();
    application->InitInstance();
    return 0;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

void CWinApp::ReadAppName() {
    // Long-path aware: the folder may be deeper than MAX_PATH, the name never is.
    static constexpr DWORD capacity = 32768;
    static wchar_t path[capacity];
    const DWORD length = GetModuleFileNameW(m_instance, path, capacity);
    // Zero means failure and a full buffer means the path was cut off; either way the name stays
    // empty.
    if (length == 0 || length >= capacity)
        return;
    const wchar_t* name = std::wcsrchr(path, L'\\');
    name = name ? name + 1 : path;
    // Copies at most MAX_PATH - 1 units, so the zeroed last element keeps the name terminated.
    std::wcsncpy(m_appName, name, MAX_PATH - 1);
    if (wchar_t* extension = std::wcsrchr(m_appName, L'.'))
        *extension = L'\0';
}
