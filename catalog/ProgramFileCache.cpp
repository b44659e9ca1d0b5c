/*
 * Memoises FileExists and GetFileCompanyName per exact path string, so paths differing only in
 * case are asked separately; returned references stay valid because unordered_map never moves its
 * elements when inserting.
 */
#include "catalog/ProgramFileCache.h"

#include <vector>

#include "catalog/ProgramFile.h"

bool ProgramFileCache::IsProgramFile(const std::wstring& path) {
    const auto found = m_present.find(path);
    if (found != m_present.end())
        return found->second;
    return m_present.emplace(path, FileExists(path.c_str()) != 0).first->second;
}

const std::wstring& ProgramFileCache::PublisherOf(const std::wstring& programPath) {
    const auto found = m_publishers.find(programPath);
    if (found != m_publishers.end())
        return found->second;
    std::vector<wchar_t> company(TextBufferLength);
    // A failure is cached as the empty string and not retried.
    if (GetFileCompanyName(programPath.c_str(), company.data()) != 0)
        company[0] = L'\0';
    return m_publishers.emplace(programPath, company.data()).first->second;
}
