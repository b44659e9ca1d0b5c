/*
 * Points the shell's open commands at the recorder program and reads back what the recorder wrote.
 * A test registers the recorder, clears the recording with ForgetRecording, acts, then polls with
 * WaitForRecording, which returns the recorded text with one pair of quotes removed. The recording
 * file is the only state the test shares with the recorder, reached through RecordingFilePath.
 */
#include "tests/inspect/ShellRecorder.h"

#include "framework/ScopedHandle.h"
#include "tests/inspect/RecordingFile.h"

namespace {

// Creates the key under HKEY_CLASSES_ROOT if it is missing and sets its default value; the byte
// count includes the terminating null.
bool SetDefaultValue(const std::wstring& keyPath, const std::wstring& value) {
    RegistryKey key;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        key.Receive(), nullptr) != ERROR_SUCCESS)
        return false;
    auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key.Get(), nullptr, 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(value.c_str()), bytes) == ERROR_SUCCESS;
}

std::optional<std::wstring> ReadWhole(const std::wstring& path) {
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return std::nullopt;
    LARGE_INTEGER size{};
    // A file over 1 MiB is refused; an odd trailing byte is dropped by the division into wide
    // characters.
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > 1 << 20)
        return std::nullopt;
    std::wstring text(static_cast<std::size_t>(size.QuadPart) / sizeof(wchar_t), L'\0');
    DWORD read = 0;
    auto bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    // A short read counts as a failure, so a file caught while it changes is retried by the
    // caller.
    if (!ReadFile(file.Get(), text.data(), bytes, &read, nullptr) || read != bytes)
        return std::nullopt;
    return text;
}

// Strips one pair of quotes only when both ends have one: "\"C:\\\"" becomes C:\, while text
// quoted at one end only is kept as it is.
std::wstring Unquoted(const std::wstring& text) {
    if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"')
        return text.substr(1, text.size() - 2);
    return text;
}

// Registers the recorder as the open command of a class of HKEY_CLASSES_ROOT.
bool SetRecorderAsOpenCommand(const std::wstring& className, const std::wstring& recorderPath) {
    // The command passes the target quoted as %1, which is why recordings arrive in quotes.
    return SetDefaultValue(className + L"\\shell\\open\\command",
                           L"\"" + recorderPath + L"\" \"%1\"");
}

} // namespace

bool RegisterRecorderAsShellHandler(const std::wstring& recorderPath) {
    bool written = true;
    // The call stands left of &&, so all four classes are written even after one fails, and the
    // result is false if any failed.
    for (const wchar_t* kind : {L"https", L"http", L"Folder", L"Directory"})
        written = SetRecorderAsOpenCommand(kind, recorderPath) && written;
    return written;
}

// Points the extension at a class of its own, TalvoTestFile plus the extension, and makes the
// recorder that class's open command.
bool RegisterRecorderForFileType(const std::wstring& extension, const std::wstring& recorderPath) {
    const std::wstring className = L"TalvoTestFile" + extension;
    return SetDefaultValue(extension, className) &&
           SetRecorderAsOpenCommand(className, recorderPath);
}

std::wstring RecorderProgramPath() {
    // The build passes the Unix path; the test prefix sees the Unix root as Z:.
    std::wstring path = L"Z:" RECORDER_UNIX_PATH;
    for (wchar_t& unit : path)
        if (unit == L'/')
            unit = L'\\';
    return path;
}

void ForgetRecording() {
    DeleteFileW(RecordingFilePath().c_str());
}

std::optional<std::wstring> WaitForRecording(DWORD milliseconds) {
    ULONGLONG deadline = GetTickCount64() + milliseconds;
    // Reads before the first sleep, so a recording already present returns at once; later tries
    // come every 50 ms until the deadline.
    do {
        if (auto text = ReadWhole(RecordingFilePath()))
            return Unquoted(*text);
        Sleep(50);
    } while (GetTickCount64() < deadline);
    return std::nullopt;
}
