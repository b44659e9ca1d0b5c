/*
 * Reads an 8-bit text file in chunks into a byte buffer and hands it out one line at a time as
 * wide text. Open resets the buffer and the reader state. ReadLine scans the buffer from
 * m_position for LF and calls FillBuffer when none is left. FillBuffer drops the consumed bytes,
 * appends the next chunk, and marks the end at end of file, on a failed read or at Ctrl-Z. Each
 * line is converted with the ANSI code page only after its end has been found.
 */
#include "skin/SkinTextFile.h"

#include <algorithm>

namespace {

constexpr std::size_t ChunkSize = 64 * 1024;
// Ctrl-Z ends a text file in text mode.
constexpr char EndOfText = 0x1A;

// MultiByteToWideChar takes an int count, so the length is capped. The first call measures the
// UTF-16 length and the second converts. A failed measure gives zero units and so an empty line.
std::wstring FromCodePage(const std::string& bytes) {
    if (bytes.empty())
        return {};
    int length = static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX / 2));
    int units = MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, text.data(), units);
    return text;
}

} // namespace

bool SkinTextFile::Open(const std::wstring& path) {
    m_file.Reset(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
    m_buffer.clear();
    m_position = 0;
    // A file that did not open starts ended, so FillBuffer never reads and ReadLine returns false.
    m_ended = !m_file;
    return static_cast<bool>(m_file);
}

bool SkinTextFile::FillBuffer() {
    if (m_ended)
        return false;
    // Dropping the bytes before m_position keeps the buffer to the unread tail plus one chunk,
    // which is why m_position is reset and ReadLine rebases its scan offset.
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_position));
    m_position = 0;
    std::size_t kept = m_buffer.size();
    m_buffer.resize(kept + ChunkSize);
    DWORD read = 0;
    if (!ReadFile(m_file.Get(), m_buffer.data() + kept, ChunkSize, &read, nullptr))
        read = 0;
    m_buffer.resize(kept + read);
    // Only the new bytes are searched, because the kept ones were searched when they came in.
    // Example: 10 kept bytes and a read of 100 with Ctrl-Z as the 51st new byte leave 60 bytes and
    // end the file.
    if (auto endOfText = std::find(m_buffer.begin() + static_cast<std::ptrdiff_t>(kept),
                                   m_buffer.end(), EndOfText);
        endOfText != m_buffer.end()) {
        m_buffer.erase(endOfText, m_buffer.end());
        read = 0;
    }
    // End of file, a failed read and Ctrl-Z all end the reader and close the file here.
    if (read == 0) {
        m_ended = true;
        m_file.Reset();
    }
    return read > 0;
}

bool SkinTextFile::ReadLine(std::wstring& line) {
    std::size_t searched = m_position;
    for (;;) {
        auto begin = m_buffer.begin() + static_cast<std::ptrdiff_t>(m_position);
        auto newline = std::find(m_buffer.begin() + static_cast<std::ptrdiff_t>(searched),
                                 m_buffer.end(), '\n');
        if (newline != m_buffer.end()) {
            std::string bytes(begin, newline);
            if (!bytes.empty() && bytes.back() == '\r')
                bytes.pop_back();
            m_position = static_cast<std::size_t>(newline - m_buffer.begin()) + 1;
            line = FromCodePage(bytes);
            return true;
        }
        // searched first becomes the unsearched offset relative to m_position. Once FillBuffer has
        // shifted the buffer and zeroed m_position, it is an index again, so the next scan starts
        // at the first new byte instead of rescanning.
        searched = m_buffer.size() - m_position;
        bool more = FillBuffer();
        searched += m_position;
        if (!more)
            break;
    }
    // After the last line m_position equals the buffer size, so every following call ends here.
    if (m_position >= m_buffer.size())
        return false;
    // The last line needs no line end.
    std::string bytes(m_buffer.begin() + static_cast<std::ptrdiff_t>(m_position), m_buffer.end());
    if (!bytes.empty() && bytes.back() == '\r')
        bytes.pop_back();
    m_position = m_buffer.size();
    line = FromCodePage(bytes);
    return true;
}
