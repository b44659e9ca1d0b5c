#pragma once

#include <string>

// The full name of a key under HKEY_LOCAL_MACHINE as the registry editor
// writes it, e.g. "HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\x".
std::wstring MachineKeyName(const std::wstring& keyPath);

// The registry editor starts at the key it showed last, which it keeps in
// HKCU\Software\Microsoft\Windows\CurrentVersion\Applets\Regedit "LastKey";
// this sets that value to the key, in the editor's own form: with whatever
// stands before "HKEY_" in the value the editor last wrote there (Windows
// writes its localised "Computer\"), or bare when it wrote none.
bool SetRegistryEditorStartKey(const std::wstring& keyName);

// Starts the registry editor. False when it could not be started.
bool StartRegistryEditor();
