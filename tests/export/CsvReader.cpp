/*
 * Turns CSV text into rows of fields, reads whole files into bytes, and decodes the UTF-8 text
 * that follows a byte-order mark. The export tests chain them as
 * ReadCsv(TextAfterByteOrderMark(FileBytes(path))). A failure at any step yields empty results
 * rather than an error, so the tests fail on the line count.
 */
#include "tests/export/CsvReader.h"

#include <windows.h>

#include "framework/ScopedHandle.h"

std::vector<std::vector<std::wstring>> ReadCsv(const std::wstring& text) {
    std::vector<std::vector<std::wstring>> lines;
    std::vector<std::wstring> fields;
    std::wstring field;
    bool quoted = false;
    // lineStarted records that characters followed the last line break. A final line without a
    // break is still kept, while a trailing break adds no empty line.
    bool lineStarted = false;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const wchar_t unit = text[index];
        lineStarted = true;
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote, so "x""y" yields x"y. A single
            // quote ends the quoting.
            if (unit != L'"')
                field += unit;
            else if (index + 1 < text.size() && text[index + 1] == L'"')
                field += text[++index];
            else
                quoted = false;
        } else if (unit == L'"') {
            // A quote opens quoting anywhere in a field, not only at its start.
            quoted = true;
        } else if (unit == L',') {
            fields.push_back(std::move(field));
            field.clear();
        } else if (unit == L'\r' || unit == L'\n') {
            // CR LF counts as one line break. A lone CR or LF ends a line too.
            if (unit == L'\r' && index + 1 < text.size() && text[index + 1] == L'\n')
                ++index;
            fields.push_back(std::move(field));
            field.clear();
            lines.push_back(std::move(fields));
            fields.clear();
            lineStarted = false;
        } else {
            field += unit;
        }
    }
    if (lineStarted) {
        fields.push_back(std::move(field));
        lines.push_back(std::move(fields));
    }
    return lines;
}

std::string FileBytes(const std::wstring& path) {
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                0, nullptr));
    if (!file)
        return {};
    std::string bytes;
    char chunk[4096];
    DWORD read = 0;
    // Reading stops at end of file, where zero bytes are read, or on a read failure, keeping what
    // was read so far.
    while (ReadFile(file.Get(), chunk, sizeof chunk, &read, nullptr) && read > 0)
        bytes.append(chunk, read);
    return bytes;
}

std::wstring TextAfterByteOrderMark(const std::string& bytes) {
    // Bytes shorter than the mark cannot match and also give empty text.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") != 0)
        return {};
    const int length = static_cast<int>(bytes.size() - 3);
    // UTF-8 never yields more UTF-16 units than it has bytes, so the byte count is enough room.
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    const int converted = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data() + 3,
                                              length, text.data(), length);
    // Invalid UTF-8 makes the conversion return 0 through MB_ERR_INVALID_CHARS, and so does a file
    // holding only the mark. Both give empty text.
    text.resize(converted > 0 ? static_cast<std::size_t>(converted) : 0);
    return text;
}
