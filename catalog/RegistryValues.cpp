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

// The value's data as text (its type and size in bytes beside it); the
// result of the registry call.
LSTATUS QueryText(HKEY key, const wchar_t* valueName, wchar_t* buffer, DWORD& type, DWORD& bytes) {
    bytes = TextBufferBytes;
    const LSTATUS result = RegQueryValueExW(key, valueName, nullptr, &type,
                                            reinterpret_cast<BYTE*>(buffer), &bytes);
    if (result != ERROR_SUCCESS)
        return result;
    // Data that fills the whole buffer loses its last unit to the NUL; an odd
    // last byte is not a unit.
    const std::size_t units = std::min<std::size_t>(bytes / sizeof(wchar_t), TextBufferLength - 1);
    buffer[units] = L'\0';
    return ERROR_SUCCESS;
}

// The localised-text lookup reads the value itself and answers
// ERROR_INVALID_DATA for a text that names no string resource, after which
// the rule reads the value plainly. Most values are such texts, so they are
// read once and the lookup is asked only for the others: a text that starts
// with "@", a value of another type, an empty or an oversized one.
LocalisedResult ReadPlainTextFirst(HKEY key, const wchar_t* valueName, wchar_t* buffer) {
    DWORD type = REG_NONE;
    DWORD bytes = 0;
    const LSTATUS result = QueryText(key, valueName, buffer, type, bytes);
    if (result == ERROR_FILE_NOT_FOUND)
        return LocalisedResult::NotObtained;
    if (result == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ) &&
        bytes >= sizeof(wchar_t) && buffer[0] != L'@')
        return LocalisedResult::Obtained;
    return LoadLocalisedText(key, valueName, buffer);
}

} // namespace

bool ReadLocalisedText(HKEY key, const wchar_t* valueName, wchar_t* buffer) {
    static const bool localisedStrings = SystemHasLocalisedStrings();
    if (localisedStrings) {
        const LocalisedResult result = ReadPlainTextFirst(key, valueName, buffer);
        if (result != LocalisedResult::PlainText)
            return result == LocalisedResult::Obtained;
    }
    return ReadRegistryText(key, valueName, buffer);
}

bool ReadRegistryText(HKEY key, const wchar_t* valueName, wchar_t* buffer) {
    DWORD type = REG_NONE;
    DWORD bytes = 0;
    return QueryText(key, valueName, buffer, type, bytes) == ERROR_SUCCESS;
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
