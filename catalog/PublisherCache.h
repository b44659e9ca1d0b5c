#pragma once

#include <map>
#include <string>

// The publisher of each program file, read once per scan: many services share
// one host program.
class PublisherCache {
public:
    // The CompanyName of the file's version resource, or the empty string.
    const std::wstring& PublisherOf(const std::wstring& programPath);

private:
    std::map<std::wstring, std::wstring> m_publishers;
};
