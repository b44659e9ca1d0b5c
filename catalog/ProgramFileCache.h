#pragma once

#include <string>
#include <unordered_map>

// What the scan learns of each program file, learnt once per scan: many
// services share one host program, and resolving a command line may test the
// same file for several services.
class ProgramFileCache {
public:
    // What FileExists answers for the path, as a bool.
    bool IsProgramFile(const std::wstring& path);

    // The CompanyName of the file's version resource, or the empty string.
    const std::wstring& PublisherOf(const std::wstring& programPath);

private:
    std::unordered_map<std::wstring, bool> m_present;
    std::unordered_map<std::wstring, std::wstring> m_publishers;
};
