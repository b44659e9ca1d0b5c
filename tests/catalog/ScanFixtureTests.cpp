/*
 * Runs the catalog's service scan over services that ServiceFixture writes into the registry, and
 * checks which of them reach ServiceTable and what their records hold. The suite first copies one
 * fixture program under several names into a folder on C:. Each test then adds its own services,
 * scans into a fresh table and looks records up with FindRecord, and TearDown frees the table
 * after each test. FillServiceList is the recording one, so tests also see the list handle, the
 * hide flag and where the end marker stood when the list was filled. Parameterised cases cover
 * image paths, service types and start values.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalog/ScanServices.h"
#include "catalog/ServiceEntry.h"
#include "tests/catalog/FixturePrograms.h"
#include "tests/catalog/RecordedServiceList.h"
#include "tests/catalog/ServiceFixture.h"
#include "tests/support/FinishesWithin.h"
#include "tests/support/SilentPipeServer.h"

namespace {

const std::wstring FixtureFolder = L"C:\\catalog fixtures";
const std::wstring ToolProgram = FixtureFolder + L"\\Tool Folder\\tool.exe";

// The platform gives the directory without a trailing separator, so callers append one; if the
// call fails it returns 0 and the text is empty.
std::wstring WindowsDirectory() {
    wchar_t buffer[MAX_PATH];
    return std::wstring(buffer, GetWindowsDirectoryW(buffer, MAX_PATH));
}

class ScanTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Registered once for the suite so AppendsAfterRowsTheListAlreadyShows can create a
        // SysListView32 window.
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&controls);
        const std::wstring program = FixtureProgramPath(CompanyPresentProgram);
        // The empty suffix makes the fixture folder itself; the folder "my.exec" puts ".exe"
        // inside a folder name. Failures for folders that already exist are ignored.
        for (const wchar_t* folder : {L"", L"\\Tool Folder", L"\\my.exec"})
            CreateDirectoryW((FixtureFolder + folder).c_str(), nullptr);
        // One program under four names: an .exe below a folder with a space, an .exe below
        // "my.exec", a .com and a .sys; FALSE overwrites copies left from an earlier run.
        for (const wchar_t* copy :
             {L"\\Tool Folder\\tool.exe", L"\\my.exec\\tool.exe", L"\\tool.com", L"\\driver.sys"})
            ASSERT_TRUE(CopyFileW(program.c_str(), (FixtureFolder + copy).c_str(), FALSE));
    }
    // Each test fills the global table, so it is freed after each test and the next test starts
    // from a new one.
    void TearDown() override { FreeServiceTable(); }
};

// A value left out of the key when it is not set.
constexpr DWORD Missing = 0xFFFFFFFF;

struct ScanCase {
    const wchar_t* name;
    const wchar_t* imagePath; // null: no "ImagePath"
    DWORD type;
    DWORD start;
    bool hasDisplayName;
    const wchar_t* expectedLocation; // null: the service is left out
    bool onWindowsDirectory;         // expectedLocation follows the Windows directory
    int expectedStartEnabled;
};

class ScanCaseTest : public ScanTest, public testing::WithParamInterface<ScanCase> {};

TEST_P(ScanCaseTest, KeepsOnlyServicesWithNameAndProgram) {
    const ScanCase& test = GetParam();
    ServiceFixture service(test.name);
    ASSERT_TRUE(service.created());
    // The record's display name is checked below against this same "Fixture " plus service name.
    if (test.hasDisplayName)
        service.Text(L"DisplayName", std::wstring(L"Fixture ") + test.name);
    // Written as REG_EXPAND_SZ, so %SystemRoot% in CatEnvironment reaches the scan unexpanded.
    if (test.imagePath)
        service.Text(L"ImagePath", test.imagePath, REG_EXPAND_SZ);
    // Missing leaves the value out of the key, which tests the scan's handling of an absent Type
    // or Start.
    if (test.type != Missing)
        service.Number(L"Type", test.type);
    if (test.start != Missing)
        service.Number(L"Start", test.start);

    ScanIntoFreshTable();
    const ServiceEntry* entry = FindRecord(test.name);
    if (!test.expectedLocation) {
        EXPECT_EQ(entry, nullptr);
        return;
    }
    ASSERT_NE(entry, nullptr);
    // Locations under the Windows directory are given without it; for CatEnvironment the location
    // must be that directory followed by \System32\msiexec.exe, in the case the image path used.
    const std::wstring expectedLocation =
        (test.onWindowsDirectory ? WindowsDirectory() : L"") + test.expectedLocation;
    EXPECT_EQ(entry->location, expectedLocation);
    EXPECT_EQ(entry->startEnabled, test.expectedStartEnabled);
    EXPECT_EQ(entry->displayName, std::wstring(L"Fixture ") + test.name);
}

const wchar_t* const Tool = L"C:\\catalog fixtures\\Tool Folder\\tool.exe";

INSTANTIATE_TEST_SUITE_P(
    ImagePaths, ScanCaseTest,
    testing::Values(
        ScanCase{L"CatQuoted", L"\"C:\\catalog fixtures\\Tool Folder\\tool.exe\" -run", 16, 2, true,
                 Tool, false, 1},
        ScanCase{L"CatUnquoted", L"C:\\catalog fixtures\\Tool Folder\\tool.exe -service", 16, 3,
                 true, Tool, false, 1},
        ScanCase{L"CatEnvironment", L"%SystemRoot%\\System32\\msiexec.exe /V", 32, 3, true,
                 L"\\System32\\msiexec.exe", true, 1},
        ScanCase{L"CatSystem32", L"system32\\msiexec.exe", 16, 3, true, L"\\system32\\msiexec.exe",
                 true, 1},
        ScanCase{L"CatSystemRoot", L"\\SystemRoot\\system32\\msiexec.exe", 16, 3, true,
                 L"\\system32\\msiexec.exe", true, 1},
        ScanCase{L"CatDosDevices", L"\\??\\C:\\catalog fixtures\\Tool Folder\\tool.exe", 16, 3,
                 true, Tool, false, 1},
        // The command line runs the file it names whole, although the name
        // of its folder holds ".exe".
        ScanCase{L"CatExecFolder", L"C:\\catalog fixtures\\my.exec\\tool.exe", 16, 3, true,
                 L"C:\\catalog fixtures\\my.exec\\tool.exe", false, 1},
        ScanCase{L"CatCom", L"C:\\catalog fixtures\\tool.com", 16, 3, true, nullptr, false, 0},
        ScanCase{L"CatSys", L"C:\\catalog fixtures\\driver.sys", 16, 3, true,
                 L"C:\\catalog fixtures\\driver.sys", false, 1},
        ScanCase{L"CatMissingFile", L"C:\\catalog fixtures\\missing.exe", 16, 3, true, nullptr,
                 false, 0},
        ScanCase{L"CatNoImagePath", nullptr, 16, 3, true, nullptr, false, 0},
        ScanCase{L"CatNoDisplayName", Tool, 16, 3, false, nullptr, false, 0}));

// With the same program, types 1, 2 and 4 are left out, while types 8, 16, 32, 272 or no Type at
// all are kept.
INSTANTIATE_TEST_SUITE_P(
    Types, ScanCaseTest,
    testing::Values(ScanCase{L"CatType1", Tool, 1, 3, true, nullptr, false, 0},
                    ScanCase{L"CatType2", Tool, 2, 3, true, nullptr, false, 0},
                    ScanCase{L"CatType4", Tool, 4, 3, true, nullptr, false, 0},
                    ScanCase{L"CatType8", Tool, 8, 3, true, Tool, false, 1},
                    ScanCase{L"CatType16", Tool, 16, 3, true, Tool, false, 1},
                    ScanCase{L"CatType32", Tool, 32, 3, true, Tool, false, 1},
                    ScanCase{L"CatType272", Tool, 272, 3, true, Tool, false, 1},
                    ScanCase{L"CatTypeMissing", Tool, Missing, 3, true, Tool, false, 1}));

// Start values 0 to 3 and an absent Start give startEnabled 1; only 4 gives 0, and the service is
// kept either way.
INSTANTIATE_TEST_SUITE_P(Starts, ScanCaseTest,
                         testing::Values(ScanCase{L"CatStart0", Tool, 16, 0, true, Tool, false, 1},
                                         ScanCase{L"CatStart1", Tool, 16, 1, true, Tool, false, 1},
                                         ScanCase{L"CatStart2", Tool, 16, 2, true, Tool, false, 1},
                                         ScanCase{L"CatStart3", Tool, 16, 3, true, Tool, false, 1},
                                         ScanCase{L"CatStart4", Tool, 16, 4, true, Tool, false, 0},
                                         ScanCase{L"CatStartMissing", Tool, 16, Missing, true, Tool,
                                                  false, 1}));

TEST_F(ScanTest, FillsRecordAndThenTheList) {
    ServiceFixture service(L"CatRecord");
    service.Qualifying(Tool).Text(L"Description", L"Does fixture things");

    ScanIntoFreshTable();
    const ServiceEntry* entry = FindRecord(L"CatRecord");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->rootKey, HKEY_LOCAL_MACHINE);
    EXPECT_STREQ(entry->keyPath, L"SYSTEM\\CurrentControlSet\\Services\\CatRecord");
    EXPECT_STREQ(entry->displayName, L"Fixture CatRecord");
    EXPECT_STREQ(entry->description, L"Does fixture things");
    // Comes from the version resource of the program copied to Tool.
    EXPECT_STREQ(entry->publisher, L"Talvo Test Fixtures Ltd");
    EXPECT_STREQ(entry->location, Tool);
    EXPECT_EQ(entry->running, 0); // written into the registry, unknown to the manager
    EXPECT_EQ(entry->endMarker, 0);

    // The list is filled once, with every service shown, after the end marker.
    ASSERT_EQ(FillServiceListCalls.size(), 1u);
    EXPECT_EQ(FillServiceListCalls[0].list, nullptr);
    EXPECT_FALSE(FillServiceListCalls[0].hideMicrosoftServices);
    const int endMarker = FillServiceListCalls[0].endMarkerIndex;
    // At least one record must come before the end marker; each index before it names a service
    // and the marker record names none.
    ASSERT_GT(endMarker, 0);
    for (int index = 0; index < endMarker; ++index)
        EXPECT_NE(ServiceTable[index].serviceName, nullptr) << index;
    EXPECT_EQ(ServiceTable[endMarker].serviceName, nullptr);
}

TEST_F(ScanTest, MissingDescriptionOrCompanyGivesEmptyText) {
    ServiceFixture second(L"CatSecondTranslation");
    // One program carries its company only in a second translation of its version resource, and
    // the other has no version resource; both services are still kept, with empty texts.
    second.Qualifying(FixtureProgramPath(CompanyInSecondTranslationProgram));
    ServiceFixture noVersion(L"CatNoVersion");
    noVersion.Qualifying(FixtureProgramPath(NoVersionProgram));

    ScanIntoFreshTable();
    for (const wchar_t* name : {L"CatSecondTranslation", L"CatNoVersion"}) {
        const ServiceEntry* entry = FindRecord(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_STREQ(entry->publisher, L"") << name;
        EXPECT_STREQ(entry->description, L"") << name;
    }
}

TEST_F(ScanTest, ServicesOfOneHostShareLocationAndPublisher) {
    ServiceFixture first(L"CatHostedOne");
    // The same host program written two ways, through %SystemRoot% and as a literal path in
    // capitals; the two records must get one location, compared without case, and the host's
    // publisher.
    first.Qualifying(L"%SystemRoot%\\system32\\msiexec.exe /V one").Number(L"Type", 32);
    ServiceFixture second(L"CatHostedTwo");
    second.Qualifying(L"C:\\windows\\system32\\MSIEXEC.EXE /V two").Number(L"Type", 32);

    ScanIntoFreshTable();
    const ServiceEntry* one = FindRecord(L"CatHostedOne");
    const ServiceEntry* two = FindRecord(L"CatHostedTwo");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_NE(one, two);
    EXPECT_EQ(_wcsicmp(one->location, two->location), 0);
    EXPECT_STREQ(one->publisher, L"Microsoft Corporation");
    EXPECT_STREQ(two->publisher, L"Microsoft Corporation");
}

TEST_F(ScanTest, ResolvesTextsFromStringResources) {
    const std::wstring library = FixtureProgramPath(LocalisedStringsLibrary);
    ServiceFixture localised(L"CatLocalised");
    // Both texts are references to string resources 101 and 102 of the fixture library.
    localised.Qualifying(Tool)
        .Text(L"DisplayName", L"@" + library + L",-101")
        .Text(L"Description", L"@" + library + L",-102");
    ServiceFixture missingLibrary(L"CatLocalisedMissing");
    // A reference into a library that does not exist leaves the display name unreadable, so the
    // service is left out.
    missingLibrary.Qualifying(Tool).Text(L"DisplayName", L"@C:\\no-such-folder\\x.dll,-101");

    ScanIntoFreshTable();
    const ServiceEntry* entry = FindRecord(L"CatLocalised");
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->displayName, L"Localised Catalog Service");
    EXPECT_STREQ(entry->description, L"Described by a string resource");
    EXPECT_EQ(FindRecord(L"CatLocalisedMissing"), nullptr);
}

// Bytes of text plus up to one more unit taken from the terminator that data() guarantees; 2 extra
// bytes add the NUL unit and 1 gives an odd size.
std::vector<BYTE> BytesOf(const std::wstring& text, std::size_t extraBytes = 0) {
    const auto* data = reinterpret_cast<const BYTE*>(text.data());
    return std::vector<BYTE>(data, data + text.size() * sizeof(wchar_t) + extraBytes);
}

struct DisplayNameCase {
    const wchar_t* name;
    DWORD type;
    std::vector<BYTE> data;
    const wchar_t* expected; // null: the service is left out
};

// Text values need no NUL and may have an odd size. Values of other types the
// localised-text lookup refuses outright (file not found here), so their
// service has no display name and is left out.
TEST_F(ScanTest, ReadsDisplayNameOfAnyShape) {
    const std::vector<DisplayNameCase> cases = {
        {L"CatNameNoNul", REG_SZ, BytesOf(L"Plain"), L"Plain"},
        {L"CatNameOddBytes", REG_SZ, BytesOf(L"AB", 1), L"AB"},
        {L"CatNameExpand", REG_EXPAND_SZ, BytesOf(L"Expandable", 2), L"Expandable"},
        {L"CatNameDword", REG_DWORD, BytesOf(L"AB"), nullptr},
        {L"CatNameBinary", REG_BINARY, BytesOf(L"AB", 2), nullptr},
        {L"CatNameMulti", REG_MULTI_SZ, BytesOf(std::wstring(L"First\0Second\0", 13)), nullptr},
    };
    std::vector<std::unique_ptr<ServiceFixture>> services;
    for (const DisplayNameCase& test : cases) {
        services.push_back(std::make_unique<ServiceFixture>(test.name));
        services.back()->Qualifying(Tool).Bytes(L"DisplayName", test.type, test.data);
    }
    ScanIntoFreshTable();
    for (const DisplayNameCase& test : cases) {
        const ServiceEntry* entry = FindRecord(test.name);
        if (!test.expected) {
            EXPECT_EQ(entry, nullptr) << test.name;
            continue;
        }
        ASSERT_NE(entry, nullptr) << test.name;
        EXPECT_STREQ(entry->displayName, test.expected) << test.name;
    }
}

// A text without NUL that follows a longer one must not pick up its tail.
TEST_F(ScanTest, ReusedBuffersDoNotLeakEarlierTexts) {
    ServiceFixture longer(L"CatStaleA");
    // CatStaleA enumerates before CatStaleB, so its longer texts fill the reused buffers first;
    // CatStaleB's values have no NUL, so any leftover tail would show in its record.
    longer.Qualifying(Tool)
        .Text(L"DisplayName", L"A much longer display name")
        .Text(L"Description", L"A much longer description")
        .Text(L"ImagePath", Tool + std::wstring(L" -with -many -arguments"));
    ServiceFixture shorter(L"CatStaleB");
    shorter.Qualifying(Tool)
        .Bytes(L"DisplayName", REG_SZ, BytesOf(L"Short"))
        .Bytes(L"Description", REG_SZ, BytesOf(L"Brief"))
        .Bytes(L"ImagePath", REG_EXPAND_SZ, BytesOf(Tool));

    ScanIntoFreshTable();
    const ServiceEntry* entry = FindRecord(L"CatStaleB");
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->displayName, L"Short");
    EXPECT_STREQ(entry->description, L"Brief");
    EXPECT_STREQ(entry->location, Tool);
}

struct NumberCase {
    const wchar_t* name;
    const wchar_t* valueName;
    DWORD type;
    std::vector<BYTE> data;
    bool kept;
    int startEnabled;
};

// Numbers that are not four bytes count as unreadable: the service is kept
// and may start.
TEST_F(ScanTest, TakesOnlyFourByteNumbers) {
    // Two bytes, eight bytes or text count as unreadable and change nothing. Four REG_BINARY bytes
    // are read as the number, so a Type of 1 leaves the service out and a Start of 4 gives
    // startEnabled 0.
    const std::vector<NumberCase> cases = {
        {L"CatTypeShort", L"Type", REG_BINARY, {1, 0}, true, 1},
        {L"CatTypeQword", L"Type", REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}, true, 1},
        {L"CatTypeText", L"Type", REG_SZ, BytesOf(L"1", 2), true, 1},
        {L"CatTypeBinaryDriver", L"Type", REG_BINARY, {1, 0, 0, 0}, false, 0},
        {L"CatStartQword", L"Start", REG_QWORD, {4, 0, 0, 0, 0, 0, 0, 0}, true, 1},
        {L"CatStartByte", L"Start", REG_BINARY, {4}, true, 1},
        {L"CatStartBinary", L"Start", REG_BINARY, {4, 0, 0, 0}, true, 0},
    };
    std::vector<std::unique_ptr<ServiceFixture>> services;
    for (const NumberCase& test : cases) {
        services.push_back(std::make_unique<ServiceFixture>(test.name));
        services.back()->Qualifying(Tool).Bytes(test.valueName, test.type, test.data);
    }
    ScanIntoFreshTable();
    for (const NumberCase& test : cases) {
        const ServiceEntry* entry = FindRecord(test.name);
        ASSERT_EQ(entry != nullptr, test.kept) << test.name;
        if (entry) {
            EXPECT_EQ(entry->startEnabled, test.startEnabled) << test.name;
        }
    }
}

TEST_F(ScanTest, TextsBeyondTheBufferNeverOverrun) {
    // 40000 units is far beyond TextBufferLength; TextBufferLength - 1 units is the longest text
    // that fits with its NUL.
    const std::wstring huge(40000, L'x');
    const std::wstring longest(TextBufferLength - 1, L'y');
    ServiceFixture hugeName(L"CatHugeName");
    hugeName.Qualifying(Tool).Text(L"DisplayName", huge);
    ServiceFixture hugeDescription(L"CatHugeDescription");
    hugeDescription.Qualifying(Tool).Text(L"Description", huge);
    ServiceFixture hugeImagePath(L"CatHugeImagePath");
    hugeImagePath.Qualifying(Tool + std::wstring(L" ") + huge);
    ServiceFixture longestName(L"CatLongestName");
    longestName.Qualifying(Tool).Text(L"DisplayName", longest);
    ScanIntoFreshTable();
    // An unreadable display name or image path leaves the service out; an unreadable description
    // only leaves that text empty.
    EXPECT_EQ(FindRecord(L"CatHugeName"), nullptr);
    EXPECT_EQ(FindRecord(L"CatHugeImagePath"), nullptr);
    const ServiceEntry* described = FindRecord(L"CatHugeDescription");
    ASSERT_NE(described, nullptr);
    EXPECT_STREQ(described->description, L"");
    const ServiceEntry* longestEntry = FindRecord(L"CatLongestName");
    ASSERT_NE(longestEntry, nullptr);
    EXPECT_EQ(longestEntry->displayName, longest);
}

TEST_F(ScanTest, KeepsEnumerationOrderWhateverTheCase) {
    // Created in another order than the registry enumerates them.
    ServiceFixture c(L"CatOrder_C");
    ServiceFixture a(L"catorder_a");
    ServiceFixture d(L"CATORDER_d");
    ServiceFixture b(L"CatOrder_B");
    for (ServiceFixture* service : {&a, &b, &c, &d})
        service->Qualifying(Tool);

    ScanIntoFreshTable();
    std::vector<std::wstring> order;
    // The machine's own services are in the table too, so only this test's names are kept, matched
    // by prefix without case, up to the end marker.
    for (int index = 0; index < ServiceTableCapacity && !ServiceTable[index].endMarker; ++index) {
        if (_wcsnicmp(ServiceTable[index].serviceName, L"CatOrder_", 9) == 0)
            order.push_back(ServiceTable[index].serviceName);
    }
    // Sorted without regard to case: a, B, C, d.
    EXPECT_EQ(order, (std::vector<std::wstring>{L"catorder_a", L"CatOrder_B", L"CatOrder_C",
                                                L"CATORDER_d"}));
}

TEST_F(ScanTest, KeepsTheLongestKeyNameTheRegistryTakes) {
    // The registry refuses names past its own limit (255 units on Windows);
    // every name it takes must come through whole.
    std::optional<ServiceFixture> service;
    // Starts at the longest name the catalog's field allows and steps down until the registry
    // accepts one; "CatLong" takes 7 units, so the padding is length - 7, and each emplace
    // destroys the previous attempt first.
    std::size_t length = ServiceKeyNameLength - 1;
    for (; length >= 255; --length) {
        service.emplace(L"CatLong" + std::wstring(length - 7, L'n'));
        if (service->created())
            break;
    }
    ASSERT_TRUE(service->created());
    service->Qualifying(Tool);

    ScanIntoFreshTable();
    const ServiceEntry* entry = FindRecord(service->name());
    ASSERT_NE(entry, nullptr) << "name of " << length << " units";
    // The record must hold all length units, not a name cut short at its buffer.
    EXPECT_EQ(std::wstring(entry->serviceName).size(), length);
}

TEST_F(ScanTest, AppendsAfterRowsTheListAlreadyShows) {
    ServiceFixture service(L"CatAppended");
    service.Qualifying(Tool);
    // A report-style list view that already shows two rows; the scan must leave table rows 0 and 1
    // empty and put its first record at index 2.
    HWND list = CreateWindowExW(0, L"SysListView32", L"", LVS_REPORT, 0, 0, 100, 100, nullptr,
                                nullptr, nullptr, nullptr);
    ASSERT_NE(list, nullptr);
    LVCOLUMNW column{};
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    for (int row = 0; row < 2; ++row) {
        LVITEMW item{};
        item.iItem = row;
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 2);

    // Done by hand here so that the scan is given this list window.
    AllocateServiceTable();
    FillServiceListCalls.clear();
    ScanServices(list);
    // The window is destroyed before the checks; the recorded handle is only compared as a value.
    DestroyWindow(list);
    EXPECT_EQ(ServiceTable[0].serviceName, nullptr);
    EXPECT_EQ(ServiceTable[1].serviceName, nullptr);
    EXPECT_NE(ServiceTable[2].serviceName, nullptr);
    ASSERT_EQ(FillServiceListCalls.size(), 1u);
    EXPECT_EQ(FillServiceListCalls[0].list, list);
}

// A pipe whose server never writes, a folder named like a program and
// devices are no program files; reading any of them must not hold up the
// scan, nor a display name that names a pipe as its string library.
TEST_F(ScanTest, ListsNoPipeFolderOrDeviceAndFinishes) {
    // Named pipes whose server never writes, one named like a program and one like a library.
    const SilentPipeServer program(L"catalog-scan-silent.exe");
    const SilentPipeServer library(L"catalog-scan-silent.dll");
    ASSERT_FALSE(program.Path().empty());
    ASSERT_FALSE(library.Path().empty());
    CreateDirectoryW((FixtureFolder + L"\\folder.exe").c_str(), nullptr);
    ServiceFixture pipe(L"CatPipe");
    pipe.Qualifying(program.Path());
    ServiceFixture folder(L"CatFolder");
    folder.Qualifying(FixtureFolder + L"\\folder.exe -k");
    ServiceFixture console(L"CatConsole");
    // con.exe and nul.exe name devices rather than files in the folder.
    console.Qualifying(FixtureFolder + L"\\con.exe");
    ServiceFixture null(L"CatNull");
    null.Qualifying(L"\"C:\\catalog fixtures\\nul.exe\"");
    ServiceFixture pipeName(L"CatPipeName");
    pipeName.Qualifying(Tool).Text(L"DisplayName", L"@" + library.Path() + L",-101");
    ServiceFixture kept(L"CatBesideThePipe");
    kept.Qualifying(Tool);

    // A read that blocked on a pipe would make this fail instead of hanging the run.
    ASSERT_TRUE(FinishesWithin(60000, ScanIntoFreshTable));
    for (const wchar_t* name :
         {L"CatPipe", L"CatFolder", L"CatConsole", L"CatNull", L"CatPipeName"})
        EXPECT_EQ(FindRecord(name), nullptr) << testing::PrintToString(std::wstring(name));
    // An ordinary service scanned alongside them is still kept, so the scan did not stop early.
    EXPECT_NE(FindRecord(L"CatBesideThePipe"), nullptr);
}

// The file the service control manager would run is recorded, and its
// publisher, not the file a simpler reading of the command line names.
TEST_F(ScanTest, RecordsTheFileThePlatformRunsAndItsPublisher) {
    const std::wstring planted = L"C:\\Program.exe";
    const std::wstring real = L"C:\\Program Files\\Talvo Scan\\tool.exe";
    CreateDirectoryW(L"C:\\Program Files\\Talvo Scan", nullptr);
    ASSERT_TRUE(CopyFileW(FixtureProgramPath(NoVersionProgram).c_str(), real.c_str(), FALSE));
    ASSERT_TRUE(
        CopyFileW(FixtureProgramPath(CompanyPresentProgram).c_str(), planted.c_str(), FALSE));
    ServiceFixture service(L"CatPlanted");
    // Unquoted, the command line splits at the first space and the platform tries C:\Program.exe
    // first; that file exists, so the record holds it and the publisher of the program copied
    // there.
    service.Qualifying(real + L" -k netsvcs");
    ServiceFixture quoted(L"CatPlantedQuoted");
    // Quoted, the real path is taken whole; its program has no version resource, so the publisher
    // is empty.
    quoted.Qualifying(L"\"" + real + L"\" -k netsvcs");

    ScanIntoFreshTable();
    // Removed before the checks, so a failed expectation does not leave the file at the root of
    // C:.
    DeleteFileW(planted.c_str());
    const ServiceEntry* entry = FindRecord(L"CatPlanted");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->location, planted);
    EXPECT_STREQ(entry->publisher, L"Talvo Test Fixtures Ltd");
    const ServiceEntry* quotedEntry = FindRecord(L"CatPlantedQuoted");
    ASSERT_NE(quotedEntry, nullptr);
    EXPECT_EQ(quotedEntry->location, real);
    EXPECT_STREQ(quotedEntry->publisher, L"");
}

// A variable that does not exist leaves a relative path, which is looked for
// where the platform looks, not in this program's working folder.
TEST_F(ScanTest, LeavesOutAProgramFoundOnlyInTheWorkingFolder) {
    const std::wstring working = L"C:\\catalog working";
    CreateDirectoryW(working.c_str(), nullptr);
    // A folder literally named after the undefined variable, holding the program, so the
    // unexpanded relative path does resolve from the working folder.
    CreateDirectoryW((working + L"\\%CATALOG_NO_SUCH_VARIABLE%").c_str(), nullptr);
    ASSERT_TRUE(CopyFileW(FixtureProgramPath(CompanyPresentProgram).c_str(),
                          (working + L"\\%CATALOG_NO_SUCH_VARIABLE%\\tool.exe").c_str(), FALSE));
    ServiceFixture service(L"CatUndefinedVariable");
    service.Qualifying(L"%CATALOG_NO_SUCH_VARIABLE%\\tool.exe -k");
    wchar_t previous[MAX_PATH];
    ASSERT_NE(GetCurrentDirectoryW(MAX_PATH, previous), 0u);
    ASSERT_TRUE(SetCurrentDirectoryW(working.c_str()));
    ScanIntoFreshTable();
    // Restored before the expectation, so a failure does not leave the process in the test's
    // folder.
    SetCurrentDirectoryW(previous);
    EXPECT_EQ(FindRecord(L"CatUndefinedVariable"), nullptr);
}

// What the list shows of a disguised name is no business of the record.
TEST_F(ScanTest, RecordKeepsAPathWithBidirectionalControls) {
    // U+202E in the file name reverses how the rest of the name displays; the record must keep the
    // name unit for unit.
    const std::wstring disguised = FixtureFolder + L"\\tool\u202Etxt.exe";
    ASSERT_TRUE(
        CopyFileW(FixtureProgramPath(CompanyPresentProgram).c_str(), disguised.c_str(), FALSE));
    ServiceFixture service(L"CatDisguised");
    service.Qualifying(disguised);
    ScanIntoFreshTable();
    const ServiceEntry* entry = FindRecord(L"CatDisguised");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->location, disguised);
}

} // namespace
