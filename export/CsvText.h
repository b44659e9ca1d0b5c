#pragma once

#include <string>
#include <vector>

// Comma-separated values as spreadsheets read them: a field that holds a
// comma, a double quote, a line break or leading or trailing blanks is put in
// double quotes, with each double quote inside doubled; lines end in CR LF.
std::wstring CsvField(const std::wstring& text);
std::wstring CsvLine(const std::vector<std::wstring>& fields);

// The text in UTF-8, preceded by the byte-order mark that tells spreadsheet
// programs the encoding. Unpaired surrogates become U+FFFD.
std::string Utf8WithByteOrderMark(const std::wstring& text);
