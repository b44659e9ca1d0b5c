/*
 * Builds the windowless "/export FILE" mode: it reads the command line, scans every service into
 * the shared table, writes the table to the file, and frees the table again. Failures become a
 * text that goes to the standard error of the process, or else to the console of its parent. The
 * caller must call ExportPathOfCommandLine first and pass its path to RunCommandLineExport.
 */
#include "app/CommandLineExport.h"

#include <windows.h>
#include <shellapi.h>

#include "catalog/ScanServices.h"
#include "catalog/ServiceEntry.h"
#include "export/ServiceListExport.h"
#include "framework/ScopedHandle.h"

namespace {

constexpr int ExportFailed = 1;

// Gives ScopedHandle LocalFree as the way to close the argument array that CommandLineToArgvW
// allocates.
struct ArgumentsTraits {
    using Handle = wchar_t**;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle arguments) { LocalFree(arguments); }
};
using Arguments = ScopedHandle<ArgumentsTraits>;

std::wstring SystemMessage(DWORD error) {
    wchar_t* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address in
    // text, so it must be released with LocalFree below.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length && text ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    // System texts end in a line break, e.g. "Access is denied.\r\n" becomes "Access is denied.";
    // a code with no text comes back as e.g. "error 5".
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r'))
        message.pop_back();
    return message.empty() ? L"error " + std::to_wstring(error) : message;
}

// A GUI program has no console of its own: the text goes to the standard
// error it was given (redirected to a file or pipe), else to the console of
// the program that started it.
void SayOnConsole(const std::wstring& text) {
    HANDLE output = GetStdHandle(STD_ERROR_HANDLE);
    FileHandle console;
    if (!output || output == INVALID_HANDLE_VALUE) {
        if (!AttachConsole(ATTACH_PARENT_PROCESS))
            return;
        console.Reset(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                  nullptr));
        if (!console)
            return;
        output = console.Get();
    }
    DWORD mode = 0;
    DWORD written = 0;
    // GetConsoleMode succeeds only on a real console, which takes UTF-16 text directly.
    if (GetConsoleMode(output, &mode)) {
        WriteConsoleW(output, text.c_str(), static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
    // A redirected file or pipe gets UTF-8 bytes: the first call only measures, the second
    // converts; a failed measure gives zero bytes.
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(),
                        length, nullptr, nullptr);
    WriteFile(output, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

} // namespace

std::optional<std::wstring> ExportPathOfCommandLine(const wchar_t* commandLine) {
    int count = 0;
    Arguments arguments(CommandLineToArgvW(commandLine, &count));
    // Exactly three arguments: the program, the switch compared ordinally ignoring case, and the
    // file.
    if (!arguments || count != 3 ||
        CompareStringOrdinal(arguments.Get()[1], -1, L"/export", -1, TRUE) != CSTR_EQUAL)
        return std::nullopt;
    // Copied into the string before the argument array is freed at scope end.
    return std::wstring(arguments.Get()[2]);
}

int RunCommandLineExport(const std::wstring& path) {
    AllocateServiceTable();
    ScanServiceTable();
    // Must run before FreeServiceTable, since the export reads the table.
    const DWORD error = ExportServiceList(path, ExportedServiceTable());
    FreeServiceTable();
    if (error == ERROR_SUCCESS)
        return 0;
    SayOnConsole(L"ServiceManager: cannot write " + path + L": " + SystemMessage(error) + L"\r\n");
    return ExportFailed;
}
