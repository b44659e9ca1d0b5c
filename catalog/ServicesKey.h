#pragma once

// Where the registry keeps one subkey per service, under HKEY_LOCAL_MACHINE.
inline constexpr wchar_t ServicesKeyPath[] = L"SYSTEM\\CurrentControlSet\\Services";
