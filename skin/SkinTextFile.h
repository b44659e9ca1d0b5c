#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "framework/ScopedHandle.h"

// An 8-bit text file read line by line as the C runtime's text mode reads it:
// CR LF ends a line like LF alone, and Ctrl-Z ends the text. The file is
// closed as soon as its last line has been read.
class SkinTextFile {
public:
    bool Open(const std::wstring& path);
    // The next line without its line end, converted from the system's code
    // page; false at the end.
    bool ReadLine(std::wstring& line);

private:
    bool FillBuffer();

    FileHandle m_file;
    std::vector<char> m_buffer;
    std::size_t m_position = 0;
    bool m_ended = false;
};
