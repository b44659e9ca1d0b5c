#pragma once

#include <string>

// Program files built beside the tests, each with its own kind of version
// resource.
inline constexpr wchar_t CompanyPresentProgram[] = L"catalog_company_present.exe";
inline constexpr wchar_t CompanyInSecondTranslationProgram[] = L"catalog_company_second.exe";
inline constexpr wchar_t NoTranslationTableProgram[] = L"catalog_no_translation.exe";
inline constexpr wchar_t NoVersionProgram[] = L"catalog_no_version.exe";
// A library whose string table holds 101 and 102.
inline constexpr wchar_t LocalisedStringsLibrary[] = L"catalog_strings.dll";

// The full path of a file beside the running test program.
std::wstring FixtureProgramPath(const wchar_t* fileName);
