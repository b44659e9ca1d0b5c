#pragma once

class CExplorer1;

// The strip's promotional pages on the maker's web site: one for machines
// with the product family installed, one for all others.
inline constexpr const wchar_t* FamilyPageAddress =
    L"https://www.talvosoftware.com/strip/utilities-family.html";
inline constexpr const wchar_t* PlainPageAddress =
    L"https://www.talvosoftware.com/strip/service-manager.html";

// The product family's registry key under HKEY_LOCAL_MACHINE.
inline constexpr const wchar_t* ProductFamilyKey = L"Software\\Talvo Software\\Talvo Utilities";

// True when the product family's key opens and its default value reads.
bool ProductFamilyInstalled();

// Silences the control's navigation clicks and opens the promotional page
// that fits this machine.
void ShowStartPage(CExplorer1& explorer);
