// ICellIndexRemapReceiver: a document or view that refers to the animations of cell or
// multi-cell files by index and follows the index remap notices those files send (the
// multi-cell documents and the preview setup view). ForwardCellIndexRemap is the
// application's side of the notice: the program installs it as the sink of CCellDocBase.
#pragma once

#include "platform/String.h"

#include <windows.h>

#include <vector>

class ICellIndexRemapReceiver
{
public:
    virtual ~ICellIndexRemapReceiver() = default;
    // The file at path moved its animations: entries of (new << 16 | old), 0xFFFF << 16 |
    // old for a deleted one; an empty list when its data changed as a whole.
    virtual void OnCellIndexRemap(const CString& path, const std::vector<DWORD>& entries) = 0;
};

// Hands the notice, with the sender's path, to every open document of the application and
// every view of those documents that is a receiver; each receiver hears it once. Returns
// how many received it (0 without the application).
int ForwardCellIndexRemap(const CString& path, const std::vector<DWORD>& entries);
