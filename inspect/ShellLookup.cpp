/*
 * Builds the texts for the lookup commands, bounded to TextBufferLength units, and hands them to
 * the shell to open or to show a file's properties.
 */
#include "inspect/ShellLookup.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>

namespace {

constexpr std::size_t TextUnits = TextBufferLength;

void AppendBounded(std::wstring& text, std::wstring_view tail) {
    // Room left below TextUnits - 1 units, one unit being kept for a terminator. The min makes the
    // room zero, not a wrapped-around value, when the text is already that long.
    std::size_t room = TextUnits - 1 - std::min(text.size(), TextUnits - 1);
    text.append(tail.substr(0, room));
}

} // namespace

std::wstring SearchAddress(std::wstring_view programName, bool withScheme) {
    std::wstring address;
    if (withScheme)
        AppendBounded(address, L"https://");
    AppendBounded(address, SearchEngineHost);
    AppendBounded(address, L"/search?q=");
    AppendBounded(address, programName);
    AppendBounded(address, L" Windows Service");
    return address;
}

std::wstring ExpandEnvironment(const std::wstring& text) {
    std::wstring expanded(TextUnits, L'\0');
    // Returns the units needed including the terminator. 0 means failure, and a count above the
    // buffer means the expansion did not fit; either case gives back the unexpanded text cut to
    // TextUnits - 1.
    DWORD units = ExpandEnvironmentStringsW(text.c_str(), expanded.data(), TextBufferLength);
    if (units == 0 || units > TextUnits)
        return text.substr(0, TextUnits - 1);
    // Drops the terminator that the returned count includes.
    expanded.resize(units - 1);
    return expanded;
}

std::optional<std::wstring> FolderOfPath(std::wstring_view path) {
    // Only the last backslash counts: "C:\Windows\x.exe" gives "C:\Windows", and "C:\x.exe" gives
    // "C:".
    std::size_t backslash = path.rfind(L'\\');
    if (backslash == std::wstring_view::npos)
        return std::nullopt;
    return std::wstring(path.substr(0, backslash));
}

void OpenWithShell(const std::wstring& target) {
    ShellExecuteW(nullptr, L"Open", target.c_str(), nullptr, nullptr, SW_SHOW);
}

void ShowFileProperties(const std::wstring& path) {
    SHELLEXECUTEINFOW request{};
    request.cbSize = sizeof(request);
    request.fMask = SEE_MASK_INVOKEIDLIST;
    request.lpVerb = L"properties";
    request.lpFile = path.c_str();
    request.lpParameters = L"";
    request.nShow = SW_SHOW;
    ShellExecuteExW(&request);
}
