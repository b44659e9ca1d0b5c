#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/app/ServiceFixture.h"

// The services every export test starts from: names with commas, quotes, a
// line break and characters outside ASCII, and one whose publisher the
// Microsoft filter hides. KeepOnlyServices leaves exactly these.
std::vector<FixtureService> ExportFixtureServices();

// A fresh folder of the test prefix for the files a test writes.
std::wstring NewExportFolder();

// The names of the files in the folder.
std::vector<std::wstring> FilesIn(const std::wstring& folder);

// The file with these bytes and, when asked, the read-only attribute.
bool WriteTestFile(const std::wstring& path, const std::string& bytes, bool readOnly);
