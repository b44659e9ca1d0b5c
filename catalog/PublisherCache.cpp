/*
 * Reads each program file's company name once, keeping it in a map by path.
 */
#include "catalog/PublisherCache.h"

#include <vector>

#include "catalog/ProgramFile.h"

const std::wstring& PublisherCache::PublisherOf(const std::wstring& programPath) {
    const auto found = m_publishers.find(programPath);
    if (found != m_publishers.end())
        return found->second;
    std::vector<wchar_t> company(TextBufferLength);
    if (GetFileCompanyName(programPath.c_str(), company.data()) != 0)
        company[0] = L'\0';
    // A failed read is cached as empty text; returned references stay valid while the cache lives,
    // since map insertions move no element.
    return m_publishers.emplace(programPath, company.data()).first->second;
}
