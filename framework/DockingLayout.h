// The docking layout text: the stored form of the main window's whole docking arrangement
// (the frame contexts with their pages, states, visibility and sizes, and the platform dock
// state of the bars). It is a header line followed by a CDockPropertyList:
//   Docking\DockingFrameCount, then per frame Docking\FrameID.<i> and the frame's DFWC keys
//   (DFWC\FramID.<id>.Version, DockingState, Visible, HorzSize, VertSize, FloatSize, MDISize,
//   DockingWindowCount, DockingWindowID.<k>, ActivePage), then Docking\Internal (the dock
//   state blob as hexadecimal text, empty when it has more than kMaxDockStateRecords).
// CDockingLayout holds the parsed form; the main frame fills it from its frame contexts to
// save and applies it to them after a load. The profile helpers keep the text as a binary
// value; a save that fails part-way stores nothing and keeps the previous value.
#pragma once
#include <windows.h>
#include <functional>
#include <vector>
#include "platform/Archive.h"
#include "platform/DockState.h"
#include "platform/Geometry.h"
#include "platform/Profile.h"
#include "platform/String.h"
#include "DockPropertyList.h"

// The header used when the caller gives none.
#define DOCKING_LAYOUT_DEFAULT_HEADER "BRAMWELD Co.,Ltd. Docking layout format version 1.00"
// Message shown when a stored layout has another header: "The docking window layout will
// revert to the default settings because the docking window layout file version is different."
#define IDS_DOCKING_LAYOUT_VERSION 8000

// The stored keys of one frame context.
struct CDockFrameLayout {
    int nFrameId = 0;       // 3000..3255
    int nVersion = 0;       // only 0 is read back
    int nDockingState = 0;  // 0 docking, 1 MDI child, 2 floating
    BOOL bVisible = TRUE;   // the host window was visible
    CSize sizeHorz = CSize(150, 150);
    CSize sizeVert = CSize(150, 150);
    CRect rectFloat = CRect(0, 0, 150, 150);
    WINDOWPLACEMENT placement = {};  // the MDI child's placement (valid with length 44)
    std::vector<int> pageIds;        // docking-window ids of the pages in tab order
    int nActivePage = 0;             // selected tab (-1 none)
};

class CDockingLayout
{
public:
    // At most this many bar records are stored; a larger dock state is stored empty.
    static constexpr int kMaxDockStateRecords = 532;

    CDockingLayout() = default;
    CDockingLayout(const CDockingLayout&) = delete;
    CDockingLayout& operator=(const CDockingLayout&) = delete;

    std::vector<CDockFrameLayout> m_frames;  // in the order of the frame list
    CDockState m_state;                      // the platform dock state
    // After Read: TRUE when "Docking\Internal" held a dock state of at most
    // kMaxDockStateRecords records (and empty floating dock bars were dropped from it).
    // A load succeeds only when Read answers TRUE and this is TRUE.
    BOOL m_bStateUsable = FALSE;
    // After Read: TRUE when the stored dock state had more than kMaxDockStateRecords records
    // (every frame context is then shown and the dock state is not applied).
    BOOL m_bStateTooLarge = FALSE;

    // --- The list ----------------------------------------------------------------------------
    // Adds the entries of the layout to list in the stored order (frames, then the dock state).
    void WriteTo(CDockPropertyList& list) const;
    // Reads the frames and the dock state from list. Throws CArchiveException (badIndex,
    // "CDockFrameWndContext") for a frame whose Version is not 0, and CArchiveException for a
    // dock state value whose bytes are not a dock state. A missing or malformed
    // "Docking\Internal" leaves m_bStateUsable FALSE.
    void ReadFrom(const CDockPropertyList& list);

    // --- The whole text -----------------------------------------------------------------------
    // Writes the header (nullptr: the default), LF and the list. TRUE when all of it was
    // written; FALSE on any failure, archive exceptions included, so that a text cut short is
    // never taken for a saved layout.
    BOOL Write(CArchive& ar, const char* header) const;
    // Reads a whole text. FALSE when the header differs from header (nullptr: the default;
    // message IDS_DOCKING_LAYOUT_VERSION is shown), the list is damaged, a frame's Version is
    // not 0, or the dock state cannot be read; the layout's contents are then unspecified.
    // A quiet read (a look ahead at a text that is loaded later) shows no message.
    BOOL Read(CArchive& ar, const char* header, BOOL quiet = FALSE);

    // --- Pieces the main frame may use on their own ------------------------------------------
    // One frame's keys, written or read as above (reading throws for a Version other than 0).
    static void WriteFrame(CDockPropertyList& list, const CDockFrameLayout& frame);
    static void ReadFrame(const CDockPropertyList& list, int frameId, CDockFrameLayout& frame);
    // Reads and compares the header line; on a difference shows IDS_DOCKING_LAYOUT_VERSION and
    // throws CArchiveException (badIndex, "CMDIDockFrameWnd"); without a line, endOfFile.
    static void ReadHeader(CArchive& ar, const char* header, BOOL quiet = FALSE);
    // Takes out the records of floating dock bars that hold no bar, from the last to the first.
    static void DropEmptyFloatingDockBars(CDockState& state);
};

// Saves a layout text as the binary profile value section/entry: save writes the text into
// the archive it gets and answers TRUE. Only when it answers TRUE and throws nothing is the
// whole text stored; otherwise FALSE and the value stored before stays as it was.
BOOL SaveDockingLayoutToProfile(CProfileStore& profile, const char* section, const char* entry,
                                const std::function<BOOL(CArchive&)>& save);
// Loads the binary profile value section/entry through load (an archive over its bytes);
// FALSE when there is no such value, else what load answers (an exception from load counts
// as FALSE).
BOOL LoadDockingLayoutFromProfile(const CProfileStore& profile, const char* section, const char* entry,
                                  const std::function<BOOL(CArchive&)>& load);
