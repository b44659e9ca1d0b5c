/*
 * Formats fields and lines as comma-separated text, and encodes the result as UTF-8 behind a
 * byte-order mark for writing to an export file.
 */
#include "export/CsvText.h"

#include <windows.h>

namespace {

bool NeedsQuotes(const std::wstring& text) {
    // An empty field is written as nothing, not as a pair of quotes.
    if (text.empty())
        return false;
    return text.find_first_of(L",\"\r\n") != std::wstring::npos || text.front() == L' ' ||
           text.back() == L' ' || text.front() == L'\t' || text.back() == L'\t';
}

} // namespace

std::wstring CsvField(const std::wstring& text) {
    if (!NeedsQuotes(text))
        return text;
    std::wstring quoted = L"\"";
    for (const wchar_t unit : text) {
        // Each quote is doubled, so say "hi" becomes "say ""hi""" in the line.
        if (unit == L'"')
            quoted += L'"';
        quoted += unit;
    }
    return quoted + L'"';
}

std::wstring CsvLine(const std::vector<std::wstring>& fields) {
    std::wstring line;
    for (std::size_t index = 0; index < fields.size(); ++index) {
        if (index > 0)
            line += L',';
        line += CsvField(fields[index]);
    }
    return line + L"\r\n";
}

std::string Utf8WithByteOrderMark(const std::wstring& text) {
    std::string bytes = "\xEF\xBB\xBF";
    if (text.empty())
        return bytes;
    const int length = static_cast<int>(text.size());
    // The first call only measures the UTF-8 length; a zero or negative answer leaves just the
    // byte-order mark.
    const int needed =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return bytes;
    const std::size_t start = bytes.size();
    bytes.resize(start + static_cast<std::size_t>(needed));
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, bytes.data() + start, needed, nullptr,
                        nullptr);
    return bytes;
}
