#include "catalog/RegistryValues.h"

#include <algorithm>
#include <cwchar>

#include "catalog/ServiceEntry.h"
#include "framework/ScopedHandle.h"

namespace {

constexpr DWORD TextBufferBytes = TextBufferLength * sizeof(wchar_t);

using RegLoadMUIStringFunction = LSTATUS(WINAPI*)(HKEY, LPCWSTR, LPWSTR, DWORD, LPDWORD, DWORD,
                                                  LPCWSTR);

enum class LocalisedResult { Obtained, PlainText, NotObtained };

bool SystemHasLocalisedStrings() {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    return GetVersionExW(&version) && version.dwMajorVersion >= 6;
}

// Looked up by name, never imported, so that the program still starts on a
// system without it. The library is the one the registry calls come from, so
// it is loaded already and takes no reference of ours; the lookup is made once
// per process.
RegLoadMUIStringFunction LocalisedTextFunction() {
    static const RegLoadMUIStringFunction function = [] {
        const HMODULE advapi = GetModuleHandleW(L"advapi32.dll");
        return advapi ? reinterpret_cast<RegLoadMUIStringFunction>(
                            reinterpret_cast<void*>(GetProcAddress(advapi, "RegLoadMUIStringW")))
                      : nullptr;
    }();
    return function;
}

LocalisedResult LoadLocalisedText(HKEY key, const wchar_t* valueName, wchar_t* buffer) {
    const RegLoadMUIStringFunction load = LocalisedTextFunction();
    if (!load)
        return LocalisedResult::NotObtained;
    // A reused buffer must not lend its old contents to a copied value that
    // carries no NUL of its own.
    std::wmemset(buffer, L'\0', TextBufferLength);
    DWORD bytesNeeded = 0;
    const LSTATUS result = load(key, valueName, buffer, TextBufferBytes, &bytesNeeded, 0, nullptr);
    buffer[TextBufferLength - 1] = L'\0';
    if (result == ERROR_SUCCESS)
        return LocalisedResult::Obtained;
    return result == ERROR_INVALID_DATA ? LocalisedResult::PlainText : LocalisedResult::NotObtained;
}

} // namespace

bool ReadLocalisedText(HKEY key, const wchar_t* valueName, wchar_t* buffer) {
    static const bool localisedStrings = SystemHasLocalisedStrings();
    if (localisedStrings) {
        const LocalisedResult result = LoadLocalisedText(key, valueName, buffer);
        if (result != LocalisedResult::PlainText)
            return result == LocalisedResult::Obtained;
    }
    return ReadRegistryText(key, valueName, buffer);
}

bool ReadRegistryText(HKEY key, const wchar_t* valueName, wchar_t* buffer) {
    DWORD bytes = TextBufferBytes;
    if (RegQueryValueExW(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer),
                         &bytes) != ERROR_SUCCESS)
        return false;
    // Data that fills the whole buffer loses its last unit to the NUL; an odd
    // last byte is not a unit.
    const std::size_t units = std::min<std::size_t>(bytes / sizeof(wchar_t), TextBufferLength - 1);
    buffer[units] = L'\0';
    return true;
}

bool ReadRegistryNumber(HKEY key, const wchar_t* valueName, DWORD& number) {
    DWORD value = 0;
    DWORD bytes = sizeof(value);
    if (RegQueryValueExW(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(&value),
                         &bytes) != ERROR_SUCCESS ||
        bytes != sizeof(value))
        return false;
    number = value;
    return true;
}
