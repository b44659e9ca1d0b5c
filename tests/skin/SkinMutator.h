/*
 * Produces reproducible corruptions for exercising the skin loader. Every random choice goes
 * through Below on one mt19937, so the seed together with the order of calls fixes each output.
 * MutateText applies one to eight random edits to INI text, drawing on Fragments and
 * InterestingUnits. MutateBytes either truncates a module or changes one to six spots, mostly at
 * or after a given offset.
 */
#pragma once

// Corrupted variants of skin INI text and of whole skin modules, made from a
// seed so that any failure can be replayed.
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Pieces that reach the parser's corners: absurd numbers, unpaired
// surrogates, separators, paths out of the skin.
inline const wchar_t* const Fragments[] = {
    L"\r\nIMAGECOUNT = 2147483647\r\n",
    L"\r\nImageCount = -2147483648\r\n",
    L"\r\nImageCount = 99999999999999999999999\r\n",
    L"\r\nSizingMargins = 2147483647, -2147483648, 99999999999, -1\r\n",
    L"\r\nSizingMargins = ,,,,,,\r\n",
    L"\r\nOffset = 0x7FFFFFFF,0x80000000\r\n",
    L"\r\nFont = ,,,,\r\n",
    L"\r\nFont = \xD800\xD800, 99999999, \xDFFF\r\n",
    L"\r\nImageFile = ..\\..\\..\\windows\\win.ini\r\n",
    L"\r\nImageFile = \xDC00\\\xD83D.BMP\r\n",
    L"\r\n[Button.PushButton(\r\n",
    L"\r\n[(((.)))]\r\n",
    L"\r\n[\r\n",
    L"\r\n[Window.Caption(Active)\r\n",
    L"\r\n=\r\n",
    L"\r\n;\r\n",
    L"\xD800",
    L"\xDFFF",
    L"\0",
    L"\r",
};

// Single units that Edit writes over one position, or repeats to build huge lines.
inline const wchar_t InterestingUnits[] = {0,     0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xFEFF, 0xFFFF,
                                           L'\r', L'\n',  L'[',   L']',   L'=',   L';',   L':',
                                           L'(',  L')',   L',',   L'.',   L' ',   L'\\',  L'-',
                                           L'0',  L'9',   L'x',   L'A',   0x00DF, 0x0130};

class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : m_random(seed) {}

    // Returns a uniform value from 0 to limit - 1; std::uniform_int_distribution needs limit to be
    // at least 1.
    int Below(int limit) { return std::uniform_int_distribution<int>(0, limit - 1)(m_random); }

    std::wstring MutateText(std::wstring text) {
        for (int edits = 1 + Below(8); edits > 0; --edits)
            Edit(text);
        return text;
    }

    std::vector<std::uint8_t> MutateBytes(std::vector<std::uint8_t> bytes, std::size_t hotStart) {
        // About one call in 20 only truncates, to a length from 0 up to one less than the size.
        if (Below(20) == 0) {
            bytes.resize(static_cast<std::size_t>(Below(static_cast<int>(bytes.size()))));
            return bytes;
        }
        for (int edits = 1 + Below(6); edits > 0 && !bytes.empty(); --edits) {
            // Most edits fall where the resources are; some anywhere.
            std::size_t start = Below(4) == 0 ? 0 : hotStart;
            // With 1000 bytes and hotStart 500, for example, at falls in 500..999.
            std::size_t at =
                start + static_cast<std::size_t>(Below(static_cast<int>(bytes.size() - start)));
            switch (Below(3)) {
            case 0:
                bytes[at] = static_cast<std::uint8_t>(Below(256));
                break;
            case 1:
                // Flips exactly one bit.
                bytes[at] ^= static_cast<std::uint8_t>(1 << Below(8));
                break;
            default:
                // Sets up to four bytes, each to 0xFF or 0x00, stopping at the end of the buffer.
                for (std::size_t index = at; index < bytes.size() && index < at + 4; ++index)
                    bytes[index] = Below(2) ? 0xFF : 0x00;
            }
        }
        return bytes;
    }

private:
    void Edit(std::wstring& text) {
        // On empty text at is 0, so inserts go at the start and the two overwrite cases do
        // nothing.
        std::size_t at =
            text.empty() ? 0 : static_cast<std::size_t>(Below(static_cast<int>(text.size())));
        switch (Below(7)) {
        case 0:
            if (!text.empty())
                text[at] = InterestingUnits[Below(std::size(InterestingUnits))];
            break;
        case 1:
            if (!text.empty())
                text[at] = static_cast<wchar_t>(Below(0x10000));
            break;
        case 2:
            text.insert(at, Fragments[Below(std::size(Fragments))]);
            break;
        case 3:
            // erase clamps the count to what remains after at.
            text.erase(at, static_cast<std::size_t>(Below(64)));
            break;
        case 4:
            // Copies up to 255 units of the text into itself. The start may equal the size, which
            // copies nothing.
            text.insert(
                at, text.substr(static_cast<std::size_t>(Below(static_cast<int>(text.size() + 1))),
                                static_cast<std::size_t>(Below(256))));
            break;
        case 5:
            // Drops everything from at onward; on empty text nothing changes.
            text.resize(at);
            break;
        default:
            // A huge line: one repeated unit, or digits that never end.
            if (Below(10) == 0)
                text.insert(
                    at,
                    std::wstring(static_cast<std::size_t>(100000 + Below(400000)),
                                 Below(2) ? L'9'
                                          : InterestingUnits[Below(std::size(InterestingUnits))]));
        }
    }

    std::mt19937 m_random;
};
