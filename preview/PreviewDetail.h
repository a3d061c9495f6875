// CPreviewDetail: the root of the preview setup model: the file version, the comment, the BG
// group, the OBJ layer, the banks, the effect and the windows, and the path of the preview
// file that names in the file are relative to. It writes the current ".zpv" version 4 (or 1
// for a file that was version 1), and reads versions 1 to 4 and converts version 0 through
// the run record.
#pragma once

#include "preview/PreviewCellItem.h"
#include "preview/PreviewEffectItem.h"
#include "preview/PreviewRambankItem.h"
#include "preview/PreviewScreenGroup.h"
#include "preview/PreviewWindowItem.h"

class CPreviewRunRecord;

// The files of a setup that CheckFiles found named but not open, each 1 when missing.
struct MissingFileFlags {
    int normalPalette = 0;
    int screen[4] = {};  // by BG number
    int character[4] = {};
    int extPalette[4] = {};
    int multiCell = 0;
    int cell = 0;
    int objCharacter = 0;
    int objPalette = 0;
};

class CPreviewDetail : public CPreviewItem
{
public:
    enum : DWORD { StateDetailShown = 0x1 };
    enum { CurrentVersion = 4 };
    // How the last Read went.
    enum ReadStatus {
        ReadComplete,  // every entry was there
        ReadPartial,   // some entries were missing: their fields kept their defaults
        ReadNewer,     // a version above 4: nothing was read, the model is as Reset
        ReadDamaged    // not a preview setup, or a count out of range
    };

    // A new setup (after Reset).
    CPreviewDetail();

    // State 0, Version 4, every item Reset (the comments of the root and the layers stay).
    void Reset() override;
    // State, Version, the escaped comment, then the group, the OBJ layer, the banks, the
    // effect and the windows. The AND of every entry's result.
    int Write(CPropertyList* list, const char* parentKey) const override;
    // Resets, reads State and Version and then the version's reader (see the file's rules).
    // The AND of every entry's result; 0 at once for an unknown version. GetReadStatus tells
    // why a read returned 0.
    int Read(const CPropertyList* list, const char* parentKey) override;
    // The preview file's path.
    CString GetBasePath() const override { return m_basePath; }
    // The version being read or written.
    int GetFileVersion() const override { return m_version; }
    // Remembers that the file being read is damaged.
    void MarkDamaged() override { m_damaged = true; }

    // Looks for the files the shown layers use that are named but not open: flags them and
    // adds a line ending in "\n" for each to message (emptied first). 1 when none is
    // missing, else 0.
    int CheckFiles(CString& message, MissingFileFlags& flags) const;
    // Fills record for a preview run: cleared, then the comment, the layers on BG0-BG3 by BG
    // number (files, flags, slot, priority, scroll or reference point, start, sizes, text),
    // the OBJ layer with the entries whose label was found, and every register value. 0 for a
    // null record, else 1.
    int BuildRunRecord(CPreviewRunRecord* record) const;
    // The fields of the setup that the display register values are built from.
    PreviewRegisterInputs GetRegisterInputs() const;
    // Replaces the setup by the one a version-0 record describes; Version becomes 4.
    void ConvertRunRecord(CPreviewRunRecord& record);
    // The status of the last Read.
    ReadStatus GetReadStatus() const { return m_readStatus; }
    // Sets the preview file's path.
    void SetBasePath(const char* path) { m_basePath = path ? path : ""; }

    int m_version = CurrentVersion;
    CString m_comment;
    CPreviewScreenGroup m_group;
    CPreviewCellItem m_cell;
    CPreviewRambankItem m_rambank;
    CPreviewEffectItem m_effect;
    CPreviewWindowItem m_window;

private:
    // The five items in file order.
    std::vector<CPreviewItem*> GetItems() const;
    int ReadVersion0(const CPropertyList* list);

    CString m_basePath;
    ReadStatus m_readStatus = ReadComplete;
    bool m_damaged = false;
};
