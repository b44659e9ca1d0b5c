/*
 * Supplies the fixed services the export tests install, and the file helpers they use to prepare
 * and inspect a target folder. Tests call ExportFixtureServices again to learn what each exported
 * row should hold, so its values are the ones compared against the output.
 */
#include "tests/export/ExportFixture.h"

#include "framework/ScopedHandle.h"

std::vector<FixtureService> ExportFixtureServices() {
    const std::wstring talvo = FixtureProgramPath(FixturePublisher::Talvo);
    // Fields run key name, display name, program, start type, service type and, for two entries, a
    // description. The start types 3, 2 and 4 cover the manual, automatic and disabled start
    // types.
    return {
        {L"TalvoExportPlain", L"Plain Service", talvo, 3, SERVICE_WIN32_OWN_PROCESS,
         L"A plain description"},
        {L"TalvoExportQuoted", L"Comma, \"Quoted\"\nService", talvo, 2, SERVICE_WIN32_OWN_PROCESS,
         L"Line one\r\nLine two, with a comma"},
        {L"TalvoExportUnicode", L"Dienst f\u00fcr Gr\u00f6\u00dfen \u2013 \u65e5\u672c", talvo, 4,
         SERVICE_WIN32_OWN_PROCESS},
        {L"TalvoExportHidden", L"Hidden Microsoft Service",
         FixtureProgramPath(FixturePublisher::MicrosoftCorporation), 3, SERVICE_WIN32_OWN_PROCESS},
    };
}

std::wstring NewExportFolder() {
    wchar_t temporary[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temporary);
    std::wstring folder =
        std::wstring(temporary) + L"talvo-export-" + std::to_wstring(GetTickCount64());
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

std::vector<std::wstring> FilesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    // A missing folder gives an empty list.
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::wstring name = found.cFileName;
        // The . and .. entries are skipped.
        if (name != L"." && name != L"..")
            names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

bool WriteTestFile(const std::wstring& path, const std::string& bytes, bool readOnly) {
    {
        // The inner scope closes the handle before the attribute is set.
        FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        if (!file || !WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()),
                                &written, nullptr))
            return false;
    }
    // Without readOnly the attribute call is skipped and the answer is true.
    return !readOnly || SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
}
