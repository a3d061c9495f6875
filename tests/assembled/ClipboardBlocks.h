// Blocks put on the clipboard under registered format names, as another program puts them
// (the tests forge damaged copies this way), and the list-row block of a list pane.
#pragma once

#include "framework/ListViewExData.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

using ClipboardBlock = std::pair<std::string, std::vector<BYTE>>;

// Empties the clipboard and puts the blocks; false when one could not be put.
inline bool PutClipboardBlocks(const std::vector<ClipboardBlock>& blocks)
{
    if (!::OpenClipboard(nullptr))
        return false;
    ::EmptyClipboard();
    bool put = true;
    for (const ClipboardBlock& block : blocks) {
        HGLOBAL global = ::GlobalAlloc(GMEM_MOVEABLE, block.second.size());
        if (global == nullptr) {
            put = false;
            continue;
        }
        std::memcpy(::GlobalLock(global), block.second.data(), block.second.size());
        ::GlobalUnlock(global);
        if (::SetClipboardData(::RegisterClipboardFormatA(block.first.c_str()), global) == nullptr) {
            ::GlobalFree(global);
            put = false;
        }
    }
    ::CloseClipboard();
    return put;
}

// Empties the clipboard and puts text, as another program's copy of it; false when it could
// not be put.
inline bool PutClipboardText(const char* text)
{
    if (!::OpenClipboard(nullptr))
        return false;
    ::EmptyClipboard();
    const size_t size = std::strlen(text) + 1;
    HGLOBAL global = ::GlobalAlloc(GMEM_MOVEABLE, size);
    bool put = global != nullptr;
    if (put) {
        std::memcpy(::GlobalLock(global), text, size);
        ::GlobalUnlock(global);
        put = ::SetClipboardData(CF_TEXT, global) != nullptr;
        if (!put)
            ::GlobalFree(global);
    }
    ::CloseClipboard();
    return put;
}

// A number cell and a text cell of a list-row block.
inline ListViewExDataCell NumberCell(int value)
{
    ListViewExDataCell cell;
    cell.flags = ListCellInt;
    cell.value = value;
    return cell;
}
inline ListViewExDataCell TextCell(const char* text)
{
    ListViewExDataCell cell;
    cell.flags = ListCellText;
    cell.text = text;
    return cell;
}

// The "CListViewExData" block of rows (each of the same number of cells) of a list of a
// kind, as the list of that identity copies them.
inline ClipboardBlock ListRowsBlock(int kind, DWORD identity,
                                    const std::vector<std::vector<ListViewExDataCell>>& rows)
{
    ListViewExDataHeader header;
    header.listKind = kind;
    header.identity = identity;
    header.rows = static_cast<DWORD>(rows.size());
    header.columns = rows.empty() ? 0 : static_cast<DWORD>(rows.front().size());
    std::vector<ListViewExDataCell> cells;
    for (const auto& row : rows)
        cells.insert(cells.end(), row.begin(), row.end());
    return ClipboardBlock("CListViewExData", CListViewExData::Build(header, cells));
}
