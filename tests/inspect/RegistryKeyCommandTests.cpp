// "Open registry key": the editor's start key is set in the editor's own form,
// and the registry editor of the prefix, started by the command, shows it.
#include <gtest/gtest.h>

#include <windows.h>

#include "framework/ScopedHandle.h"
#include "inspect/RegistryEditor.h"
#include "tests/app/MainWindowSession.h"
#include "tests/app/ServiceFixture.h"

namespace {

// The key under which the registry editor keeps the key it shows at start.
constexpr wchar_t EditorSettingsKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit";
constexpr DWORD EditorLimit = 20000;

// Returns "(none)" when the value is missing; size is counted in bytes, not characters.
std::wstring LastKey() {
    wchar_t value[1024] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, EditorSettingsKey, L"LastKey", RRF_RT_REG_SZ, nullptr,
                     value, &size) != ERROR_SUCCESS)
        return L"(none)";
    return value;
}

// A null value deletes LastKey, so a case can start with no LastKey at all.
void SetLastKey(const wchar_t* value) {
    if (!value) {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, EditorSettingsKey, L"LastKey");
        return;
    }
    // The byte count includes the terminating null.
    RegSetKeyValueW(HKEY_CURRENT_USER, EditorSettingsKey, L"LastKey", REG_SZ, value,
                    static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
}

// Ordinal comparison that ignores case, used once the editor itself has written the value back.
bool SameText(const std::wstring& left, const std::wstring& right) {
    return CompareStringOrdinal(left.c_str(), -1, right.c_str(), -1, TRUE) == CSTR_EQUAL;
}

struct StartKeyCase {
    const wchar_t* writtenBefore;
    const wchar_t* expected;
};

// SetRegistryEditorStartKey keeps the "Computer\" prefix only when the value written before had
// it: "Computer\HKEY_CURRENT_USER\Software" leads to "Computer\HKEY_LOCAL_MACHINE\SYSTEM\x", while
// a missing value or "My Computer" leads to the bare form.
TEST(RegistryEditorStartKey, KeepsTheFormTheEditorWroteLast) {
    const StartKeyCase cases[] = {
        {nullptr, L"HKEY_LOCAL_MACHINE\\SYSTEM\\x"},
        {L"HKEY_CURRENT_USER\\Software", L"HKEY_LOCAL_MACHINE\\SYSTEM\\x"},
        {L"Computer\\HKEY_CURRENT_USER\\Software", L"Computer\\HKEY_LOCAL_MACHINE\\SYSTEM\\x"},
        {L"My Computer", L"HKEY_LOCAL_MACHINE\\SYSTEM\\x"},
    };
    for (const StartKeyCase& startKey : cases) {
        SetLastKey(startKey.writtenBefore);
        ASSERT_TRUE(SetRegistryEditorStartKey(MachineKeyName(L"SYSTEM\\x")));
        EXPECT_EQ(LastKey(), startKey.expected);
    }
}

class RegistryKeyCommandTest : public MainWindowSession {};

TEST_F(RegistryKeyCommandTest, TheEditorStartsAtTheServiceKey) {
    ASSERT_TRUE(AddFixtureService({L"TalvoRegistryKey", L"Test TalvoRegistryKey",
                                   FixtureProgramPath(FixturePublisher::Talvo)}));
    // A different key beforehand, so a LastKey equal to the service key can only come from the
    // command.
    SetLastKey(L"HKEY_CURRENT_USER\\Software");
    ASSERT_TRUE(Open());
    const int row = RowOf(L"Test TalvoRegistryKey");
    ASSERT_GE(row, 0);
    ASSERT_TRUE(list->SelectRow(row));
    PostMenuCommand(main, IDM_OPEN_REGISTRY_KEY);

    HWND editor = nullptr;
    // Waits for the editor's main window, which appears only after the command has started it.
    ASSERT_TRUE(WaitUntil([&] { return (editor = FindWindowW(L"RegEdit_RegEdit", nullptr)); },
                          EditorLimit));
    const std::wstring serviceKey =
        L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\TalvoRegistryKey";
    EXPECT_EQ(LastKey(), serviceKey);
    // On closing, the editor writes the key it shows; had it not found the
    // service key, it would show another.
    DWORD editorProcessId = 0;
    GetWindowThreadProcessId(editor, &editorProcessId);
    // SYNCHRONIZE is enough to wait on the process.
    KernelHandle editorProcess(OpenProcess(SYNCHRONIZE, FALSE, editorProcessId));
    ASSERT_TRUE(editorProcess);
    PostMessageW(editor, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForSingleObject(editorProcess.Get(), EditorLimit), WAIT_OBJECT_0);
    // Compared without regard to case, since the editor writes the key in its own form.
    EXPECT_TRUE(SameText(LastKey(), serviceKey)) << LastKey().c_str();
}

} // namespace
