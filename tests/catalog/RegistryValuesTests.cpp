/*
 * Pins down the catalog's registry readers, ReadRegistryText, ReadLocalisedText and
 * ReadRegistryNumber, against values written under a scratch key in HKEY_LOCAL_MACHINE. The
 * fixture creates the key before each test and deletes the whole tree after it, so each test
 * starts from an empty key. Each case overwrites one value name and reads it into a buffer one
 * unit longer than the catalog's. It then checks both the answer and that the extra unit still
 * holds '#'. ByTheRule rebuilds the localised-text rule from the platform alone, so the shape test
 * can compare the catalog's answer with it.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "catalog/RegistryValues.h"
#include "catalog/ServiceEntry.h"
#include "framework/ScopedHandle.h"
#include "tests/catalog/FixturePrograms.h"

namespace {

class RegistryValuesTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, KeyPath, 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, m_key.Receive(), nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        // Closes the test's handle first, then removes the key and everything under it; the result
        // of the delete is not checked.
        m_key.Reset();
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, KeyPath);
    }
    // Writes the bytes exactly as given, under the given type, so a value can have any size or
    // type; an empty vector writes a zero-length value.
    void Set(const wchar_t* name, DWORD type, const std::vector<BYTE>& data) {
        ASSERT_EQ(RegSetValueExW(m_key.Get(), name, 0, type, data.data(),
                                 static_cast<DWORD>(data.size())),
                  ERROR_SUCCESS);
    }

    static constexpr wchar_t KeyPath[] = L"SOFTWARE\\Talvo Catalog Value Tests";
    RegistryKey m_key;
    // One unit more than the catalog's buffers, to see that none is written.
    std::vector<wchar_t> m_buffer = std::vector<wchar_t>(TextBufferLength + 1, L'#');
};

// Takes the raw bytes of text plus extraBytes from what follows it; only the terminator that
// data() guarantees follows, so 2 extra bytes add the NUL unit and 1 adds half of it, giving an
// odd size.
std::vector<BYTE> BytesOf(const std::wstring& text, std::size_t extraBytes = 0) {
    const auto* data = reinterpret_cast<const BYTE*>(text.data());
    return std::vector<BYTE>(data, data + text.size() * sizeof(wchar_t) + extraBytes);
}

struct TextCase {
    DWORD type;
    std::vector<BYTE> data;
    std::optional<std::wstring> expected; // empty: not obtained
};

TEST_F(RegistryValuesTest, TextEndsAtNulOrLastUnitWithinTheBuffer) {
    // In order: text without NUL is taken whole; text stops at the first NUL; an odd last byte is
    // dropped and the type is not checked; zero bytes give empty text; TextBufferLength - 1 units
    // plus NUL fit exactly; TextBufferLength units without NUL lose their last unit to the
    // terminator; a value far beyond the buffer is not obtained.
    const std::vector<TextCase> cases = {
        {REG_SZ, BytesOf(L"Plain"), L"Plain"},
        {REG_SZ, BytesOf(std::wstring(L"First\0Second", 12)), L"First"},
        {REG_BINARY, BytesOf(L"AB", 1), L"AB"},
        {REG_DWORD, BytesOf(L"AB"), L"AB"},
        {REG_SZ, {}, L""},
        {REG_SZ, BytesOf(std::wstring(TextBufferLength - 1, L'y'), 2),
         std::wstring(TextBufferLength - 1, L'y')},
        {REG_BINARY, BytesOf(std::wstring(TextBufferLength, L'z')),
         std::wstring(TextBufferLength - 1, L'z')},
        {REG_SZ, BytesOf(std::wstring(40000, L'x'), 2), std::nullopt},
    };
    for (std::size_t index = 0; index < cases.size(); ++index) {
        Set(L"Text", cases[index].type, cases[index].data);
        const bool obtained = ReadRegistryText(m_key.Get(), L"Text", m_buffer.data());
        ASSERT_EQ(obtained, cases[index].expected.has_value()) << index;
        if (obtained) {
            EXPECT_EQ(std::wstring(m_buffer.data()), *cases[index].expected) << index;
        }
        // Any write beyond TextBufferLength units would replace this '#', whether or not the read
        // succeeded.
        EXPECT_EQ(m_buffer[TextBufferLength], L'#') << index;
    }
    EXPECT_FALSE(ReadRegistryText(m_key.Get(), L"Missing", m_buffer.data()));
}

TEST_F(RegistryValuesTest, LocalisedTextComesFromStringResourceOrValue) {
    // A reference of the form @library,-id; string resource 101 of the fixture library holds the
    // text expected below.
    const std::wstring reference = L"@" + FixtureProgramPath(LocalisedStringsLibrary) + L",-101";
    Set(L"Localised", REG_SZ, BytesOf(reference, 2));
    Set(L"Plain", REG_SZ, BytesOf(L"Plain text", 2));
    Set(L"Full", REG_SZ, BytesOf(std::wstring(TextBufferLength, L'z')));

    ASSERT_TRUE(ReadLocalisedText(m_key.Get(), L"Localised", m_buffer.data()));
    EXPECT_STREQ(m_buffer.data(), L"Localised Catalog Service");
    ASSERT_TRUE(ReadLocalisedText(m_key.Get(), L"Plain", m_buffer.data()));
    EXPECT_STREQ(m_buffer.data(), L"Plain text");
    EXPECT_FALSE(ReadLocalisedText(m_key.Get(), L"Missing", m_buffer.data()));
    // Whether or not the platform gives it, the text stays inside the buffer.
    if (ReadLocalisedText(m_key.Get(), L"Full", m_buffer.data())) {
        EXPECT_LT(wcslen(m_buffer.data()), static_cast<std::size_t>(TextBufferLength));
    }
    EXPECT_EQ(m_buffer[TextBufferLength], L'#');
}

// The localised-text rule made through the platform alone: the lookup
// first, a plain read when it answers ERROR_INVALID_DATA.
std::optional<std::wstring> ByTheRule(HKEY key, const wchar_t* valueName) {
    using Lookup = LSTATUS(WINAPI*)(HKEY, LPCWSTR, LPWSTR, DWORD, LPDWORD, DWORD, LPCWSTR);
    const auto lookup = reinterpret_cast<Lookup>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"advapi32.dll"), "RegLoadMUIStringW")));
    std::vector<wchar_t> buffer(TextBufferLength + 1, L'\0');
    DWORD needed = 0;
    // The size is given in bytes for TextBufferLength units while the vector holds one more zeroed
    // unit, so the text always ends inside it; the last two arguments pass no flags and no
    // directory.
    const LSTATUS result = lookup(key, valueName, buffer.data(), TextBufferLength * sizeof(wchar_t),
                                  &needed, 0, nullptr);
    if (result == ERROR_SUCCESS)
        return std::wstring(buffer.data());
    // Only ERROR_INVALID_DATA falls back to the plain read; any other failure means no text.
    if (result != ERROR_INVALID_DATA)
        return std::nullopt;
    std::vector<wchar_t> plain(TextBufferLength + 1, L'#');
    if (!ReadRegistryText(key, valueName, plain.data()))
        return std::nullopt;
    return std::wstring(plain.data());
}

// Plain texts are read once, without the lookup; the answers must be the
// rule's for every shape a value can have.
TEST_F(RegistryValuesTest, LocalisedTextAnswersAsTheRuleForEveryShape) {
    const std::wstring reference = L"@" + FixtureProgramPath(LocalisedStringsLibrary) + L",-101";
    const std::vector<std::pair<DWORD, std::vector<BYTE>>> shapes = {
        {REG_SZ, BytesOf(L"Plain", 2)},
        {REG_SZ, BytesOf(L"No NUL")},
        {REG_SZ, BytesOf(L"AB", 1)},
        {REG_SZ, {}},
        {REG_SZ, {0x41}},
        {REG_SZ, BytesOf(L"", 2)},
        {REG_EXPAND_SZ, BytesOf(L"%SystemRoot%\\x", 2)},
        {REG_SZ, BytesOf(reference, 2)},
        {REG_EXPAND_SZ, BytesOf(reference, 2)},
        {REG_SZ, BytesOf(L"@C:\\no-such-folder\\x.dll,-101", 2)},
        {REG_SZ, BytesOf(L"@", 2)},
        {REG_MULTI_SZ, BytesOf(std::wstring(L"First\0Second\0", 13))},
        {REG_DWORD, BytesOf(L"AB")},
        {REG_BINARY, BytesOf(L"Binary", 2)},
        {REG_SZ, BytesOf(std::wstring(40000, L'x'), 2)},
    };
    for (std::size_t index = 0; index < shapes.size(); ++index) {
        Set(L"Shape", shapes[index].first, shapes[index].second);
        const std::optional<std::wstring> expected = ByTheRule(m_key.Get(), L"Shape");
        const bool obtained = ReadLocalisedText(m_key.Get(), L"Shape", m_buffer.data());
        ASSERT_EQ(obtained, expected.has_value()) << index;
        if (obtained) {
            EXPECT_EQ(std::wstring(m_buffer.data()), *expected) << index;
        }
    }
    EXPECT_EQ(ByTheRule(m_key.Get(), L"Missing"), std::nullopt);
    EXPECT_FALSE(ReadLocalisedText(m_key.Get(), L"Missing", m_buffer.data()));
}

struct NumberCase {
    DWORD type;
    std::vector<BYTE> data;
    std::optional<DWORD> expected;
};

TEST_F(RegistryValuesTest, NumbersAreExactlyFourBytes) {
    // Only four-byte data counts as a number, whatever its type: {0x10, 0x01, 0, 0} reads
    // little-endian as 0x10 + 0x01 * 256 = 272, while two, eight and zero bytes are refused.
    const std::vector<NumberCase> cases = {
        {REG_DWORD, {4, 0, 0, 0}, 4},       {REG_BINARY, {0x10, 0x01, 0, 0}, 272},
        {REG_BINARY, {1, 0}, std::nullopt}, {REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}, std::nullopt},
        {REG_SZ, {}, std::nullopt},
    };
    for (std::size_t index = 0; index < cases.size(); ++index) {
        Set(L"Number", cases[index].type, cases[index].data);
        // A value no case expects, so the check below shows that a refused read leaves the output
        // untouched.
        DWORD number = 0xDEADBEEF;
        ASSERT_EQ(ReadRegistryNumber(m_key.Get(), L"Number", number),
                  cases[index].expected.has_value())
            << index;
        EXPECT_EQ(number, cases[index].expected.value_or(0xDEADBEEF)) << index;
    }
}

} // namespace
