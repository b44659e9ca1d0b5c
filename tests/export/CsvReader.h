#pragma once

#include <string>
#include <vector>

// Reads CSV text as a spreadsheet would: fields in double quotes may hold
// commas, doubled quotes and line breaks; lines end in CR LF or LF.
std::vector<std::vector<std::wstring>> ReadCsv(const std::wstring& text);

// The file's bytes, and the UTF-8 text after its byte-order mark (empty when
// the file does not start with one).
std::string FileBytes(const std::wstring& path);
std::wstring TextAfterByteOrderMark(const std::string& bytes);
