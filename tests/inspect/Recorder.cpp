// Stands in for the default browser and the file manager in the tests: the
// shell runs it with what it was asked to open, and it writes its command line
// after its own name, as it stands, to the temporary folder, where the test
// reads it back. The raw text, because the usual argument rules would take the
// backslash of a drive root such as "C:\" as an escaped quote.
#include <windows.h>

#include <string>

#include "framework/ScopedHandle.h"
#include "tests/inspect/RecordingFile.h"

namespace {

// The command line without the program's own name, quoted or not.
std::wstring ArgumentText() {
    const wchar_t* text = GetCommandLineW();
    bool quoted = *text == L'"';
    text += quoted ? 1 : 0;
    while (*text && *text != (quoted ? L'"' : L' '))
        ++text;
    if (*text == L'"')
        ++text;
    while (*text == L' ')
        ++text;
    return text;
}

bool WriteWhole(const std::wstring& path, const std::wstring& text) {
    FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    DWORD written = 0;
    DWORD bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    return WriteFile(file.Get(), text.data(), bytes, &written, nullptr) && written == bytes;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Written aside and then renamed, so a reader never sees half a recording.
    std::wstring final = RecordingFilePath();
    std::wstring partial = final + L".part";
    if (!WriteWhole(partial, ArgumentText()))
        return 1;
    return MoveFileExW(partial.c_str(), final.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
