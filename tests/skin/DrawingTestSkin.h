#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/skin/SkinFixture.h"
#include "tests/skin/SkinTestFiles.h"

// A strip of frames of one colour each, laid side by side or one above the other.
std::vector<std::uint8_t> FrameStripFile(int frameWidth, int frameHeight,
                                         const std::vector<COLORREF>& frameColors, bool horizontal);

// A folder skin written for one test: its images, then its INI text, loaded
// into the fixture.
class DrawingTestSkin {
public:
    bool AddImage(const std::wstring& fileName, const std::vector<std::uint8_t>& bytes);
    bool Load(SkinFixture& fixture, const std::string& iniText);
    std::wstring Folder() const { return m_folder.Path(); }

private:
    TemporaryFolder m_folder;
};
