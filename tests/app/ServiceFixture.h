#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Services written straight into this prefix's registry for the program's scan
// to find. They are never started: the service control manager does not know
// them, so the program shows them as stopped.

// The fixture program files differ only in their version resource.
enum class FixturePublisher {
    None = 0,                 // no version resource: empty publisher
    Talvo = 1,                // "Talvo Software"
    MicrosoftCorporation = 2, // "Microsoft Corporation"
    MicrosoftOtherCase = 3,   // "MICROSOFT corporation"
    MicrosoftAlone = 4,       // "Microsoft"
};

std::wstring FixtureProgramPath(FixturePublisher publisher);

struct FixtureService {
    std::wstring keyName;
    std::wstring displayName;
    std::wstring imagePath;
    DWORD start = 3;
    DWORD type = SERVICE_WIN32_OWN_PROCESS;
    // Written only when not empty.
    std::wstring description = {};
};

bool AddFixtureService(const FixtureService& service);

// Every subkey of the services key in the registry's enumeration order.
std::vector<std::wstring> ServiceKeyNames();

// Leaves the services key with exactly these services; false when another
// stays or one of these could not be written.
bool KeepOnlyServices(const std::vector<FixtureService>& services);
