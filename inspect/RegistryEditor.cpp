/*
 * Points the registry editor at a key and then starts it. SetRegistryEditorStartKey opens or
 * creates the editor's settings key under HKEY_CURRENT_USER. It reads the editor's last LastKey
 * value to learn the prefix written before the root name, and writes that prefix plus the new key
 * name back. MachineKeyName builds that key name for keys under HKEY_LOCAL_MACHINE.
 */
#include "inspect/RegistryEditor.h"

#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "framework/ScopedHandle.h"

namespace {

constexpr wchar_t EditorSettingsKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit";
constexpr wchar_t LastKeyValue[] = L"LastKey";
constexpr DWORD LastKeyLength = 4096;

// What the editor put before the root key's name when it last wrote the value.
std::wstring RootPrefix(HKEY settings) {
    // One element more than the size passed in, all zero, so a stored value without a terminator
    // still ends in a null.
    std::vector<wchar_t> lastKey(LastKeyLength + 1, L'\0');
    DWORD size = LastKeyLength * sizeof(wchar_t);
    DWORD type = REG_NONE;
    if (RegQueryValueExW(settings, LastKeyValue, nullptr, &type,
                         reinterpret_cast<BYTE*>(lastKey.data()), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return {};
    const std::wstring written(lastKey.data());
    // Everything before the first "HKEY_": "Computer\HKEY_CURRENT_USER\Software" gives
    // "Computer\". A value without "HKEY_" gives an empty prefix.
    const std::size_t root = written.find(L"HKEY_");
    return root == std::wstring::npos ? std::wstring() : written.substr(0, root);
}

} // namespace

std::wstring MachineKeyName(const std::wstring& keyPath) {
    return L"HKEY_LOCAL_MACHINE\\" + keyPath;
}

bool SetRegistryEditorStartKey(const std::wstring& keyName) {
    RegistryKey settings;
    // Query rights are needed because RootPrefix reads the old value before it is replaced.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, EditorSettingsKey, 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, settings.Receive(),
                        nullptr) != ERROR_SUCCESS)
        return false;
    const std::wstring value = RootPrefix(settings.Get()) + keyName;
    // The byte count includes the terminating null: a 10-character value is written as 22 bytes.
    return RegSetValueExW(settings.Get(), LastKeyValue, 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) ==
           ERROR_SUCCESS;
}

bool StartRegistryEditor() {
    // ShellExecute finds the editor in the Windows folder and lets the
    // system ask for the rights it needs.
    const HINSTANCE result =
        ShellExecuteW(nullptr, L"open", L"regedit.exe", nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecuteW reports success with a value above 32; values of 32 or less are error codes.
    return reinterpret_cast<INT_PTR>(result) > 32;
}
