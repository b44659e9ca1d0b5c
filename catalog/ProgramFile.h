#pragma once

#include <cstddef>
#include <string>

#include "catalog/ServiceEntry.h"

// 1 when the path names a regular file on a disk that can be seen or opened,
// else 0: folders, pipes and devices are no files here. An empty path gives 1:
// callers that need a real file test for the empty string themselves.
int FileExists(const wchar_t* path);

// Copies the CompanyName of the file's version resource, under the first
// entry of its translation table, into companyName (companyNameLength units,
// cut to fit) and returns 0. Returns -1 on failure: companyName is left
// untouched when the path is no regular file or the file has no version
// information or translation table, and set to the empty string when the
// CompanyName entry is missing.
int GetFileCompanyName(const wchar_t* path, wchar_t* companyName,
                       std::size_t companyNameLength = TextBufferLength);

// The folder of the running program file followed by relativePath, when that
// file exists; the empty string otherwise.
std::wstring GetProgramFolderFile(const wchar_t* relativePath);
