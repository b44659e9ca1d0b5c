#pragma once

// Asks the service control manager to start the named service, with full
// rights and no arguments, without waiting for it to run. 0 on success, -1
// on failure.
int StartServiceByName(const wchar_t* serviceName);

// Whether the named service can be opened with full rights, which both the
// start and the stop command require of the user.
bool CanOpenServiceWithFullRights(const wchar_t* serviceName);
