#pragma once

#include <windows.h>

#include <optional>

// Looks the file's hash up in the system's catalog files and, when a catalog
// holds it, asks the trust provider to verify the file through that catalog
// (generic verify action, no user interface, no revocation check). The
// provider's result, or nothing when no catalog holds the file's hash or the
// hash cannot be computed.
std::optional<LONG> VerifyThroughCatalog(const wchar_t* filePath);
