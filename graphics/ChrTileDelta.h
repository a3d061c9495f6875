// The change of one undo step of a character bitmap, kept as compactly as the dots allow:
// for every character the step touched, the exclusive-or of its content before and after
// the step (palette number, and the dots: two to a byte in a 16-colour bitmap, as its file
// stores them, one a byte otherwise), the whole run-length coded. Dots the step left alone
// give zeros and a filled area gives repeats, so a step holds about no more than the dots
// it changed; and since either side exclusive-ored with the change gives the other, one
// change serves both undo and redo.
#pragma once

#include "ChrTile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The run-length code of a stream of units (bytes or 8-byte words): a count byte c below
// 0x7F is followed by c + 1 units as they are, 0x7F by a varint count (128 and more) and
// that many units; c from 0x80 to 0xFE by one unit that stands Shortest + c - 0x80 times,
// 0xFF by a varint count (beyond that) and the unit. A repeat is taken from Shortest units
// on (3 bytes, 2 words), where it costs no more than the units it stands for together with
// the count of the literal after it: the code is never longer than the units by more than
// a few bytes.
template <class Unit>
class CRunCoder
{
public:
    static constexpr size_t Shortest = sizeof(Unit) == 1 ? 3 : 2;
    static constexpr size_t LongestShortRepeat = Shortest + 0x7E;

    // Makes room at once for about units more units (pages are taken as they are written).
    void Expect(size_t units) { Reserve(units); }
    // Codes n more units.
    void Put(const Unit* units, size_t n);
    // Ends the code and appends it to out; the coder is empty afterwards.
    void FinishInto(std::vector<BYTE>& out);
    // The size the code will have (the open run and literal ended).
    size_t GetCodeSize();

private:
    void EndRun();
    void CloseLiteral();
    void Reserve(size_t moreUnits);

    std::unique_ptr<BYTE[]> m_out;  // its first m_used of m_capacity bytes are the code so far
    size_t m_capacity = 0;
    size_t m_used = 0;
    size_t m_literalAt = 0;  // where the open literal's count goes
    bool m_inLiteral = false;
    Unit m_runUnit{};
    size_t m_runCount = 0;
};

// Reads units coded by CRunCoder.
template <class Unit>
class CRunDecoder
{
public:
    void Set(const BYTE* data, const BYTE* end)
    {
        m_p = data;
        m_end = end;
    }
    // The next n units; false when the code ends first or is damaged.
    bool Read(Unit* out, size_t n);

private:
    const BYTE* m_p = nullptr;
    const BYTE* m_end = nullptr;
    size_t m_literal = 0;  // units of the current literal still to read
    size_t m_repeat = 0;   // times the current repeat still stands
    Unit m_unit{};
};

// Builds a change, character by character in increasing number.
class CChrTileDeltaWriter
{
public:
    // mode: the bitmap's colour mode (7 packs the dots two to a byte where both sides allow);
    // tiles: about how many characters will be added.
    CChrTileDeltaWriter(int mode, int tiles);
    // Adds a character's content before and after (flag bytes are not kept).
    void Add(int index, const ChrTile& before, const ChrTile& after);
    // The change; the writer is empty afterwards.
    std::vector<BYTE> Finish();

private:
    void CloseRun();

    int m_mode;
    std::vector<BYTE> m_runs;  // per run of numbers: gap, count, kind
    int m_next = 0;            // the number after the last one added
    int m_runStart = -1;       // first number of the open run, -1 none
    int m_runCount = 0;
    BYTE m_runKind = 0;
    std::vector<BYTE> m_palettes;  // a byte a character, coded at the end
    CRunCoder<BYTE> m_dots;
};

// Reads a change character by character.
class CChrTileDeltaReader
{
public:
    CChrTileDeltaReader(const BYTE* data, size_t size);
    // The next character's number and the exclusive-or of its palette number and of its 64
    // dots; false at the end or when the change is damaged (then Failed() says so).
    bool Next(int& index, BYTE& palette, BYTE* pixels);
    bool Failed() const { return m_failed; }

private:
    bool NextRun();

    const BYTE* m_runs = nullptr;
    const BYTE* m_runsEnd = nullptr;
    CRunDecoder<BYTE> m_palettes;
    CRunDecoder<BYTE> m_dots;
    int m_index = 0;
    int m_left = 0;  // numbers left in the current run
    BYTE m_kind = 0;
    bool m_failed = false;
};
