// CDockState and CControlBarInfo: a snapshot of where a frame's control bars sit (which
// dock bar holds which bars in which rows, which bars float where, which are hidden, the
// remembered docked and floating positions), taken with CFrameWnd::GetDockState and put
// back with CFrameWnd::SetDockState. The snapshot is stored as a blob of our own format:
// fixed little-endian fields, no pointers, a signature and a version; a blob that is cut
// short, has another version or announces more than its bytes can hold is refused whole.
#pragma once
#include <windows.h>
#include "platform/Archive.h"
#include "platform/Collections.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

class CControlBar;

// One bar's record in a dock state: a control bar, or a dock bar with its rows.
class CControlBarInfo
{
public:
    CControlBarInfo();
    // Takes every stored field of other (not the live bar).
    void CopyFrom(const CControlBarInfo& other);

    UINT m_nBarID = 0;            // control id of the bar (dock bars: AFX_IDW_DOCKBAR_*)
    BOOL m_bVisible = FALSE;      // the bar's window was visible
    BOOL m_bFloating = FALSE;     // the bar floated (a floating dock bar for dock bars)
    BOOL m_bHorz = FALSE;         // the bar was laid out horizontally
    BOOL m_bDockBar = FALSE;      // this is a dock bar's record (m_arrBarID is meaningful)
    BOOL m_bDocking = FALSE;      // the bar had docking enabled (a drag context)
    CPoint m_pointPos;            // top-left of the bar (screen for floating dock bars, else
                                  // in its dock bar's client coordinates); (-1,-1) = unknown
    int m_nMRUWidth = 32767;      // the most recent floating width of the bar
    UINT m_uMRUDockID = 0;        // the dock bar the bar was last docked in (0: none)
    CRect m_rectMRUDockPos;       // the bar's last docked rectangle in that dock bar
    DWORD m_dwMRUFloatStyle = 0;  // the alignment style the bar last floated with
    CPoint m_ptMRUFloatPos;       // the screen point the bar last floated at
    // Dock bars only: the ids of the bars row by row; 0 starts the list and separates rows.
    CUIntArray m_arrBarID;
    CControlBar* m_pBar = nullptr;  // the live bar while the state is applied (never stored)
};

class CDockState : public CObject
{
    DECLARE_DYNAMIC(CDockState)
public:
    CDockState() = default;
    // Deletes every record.
    ~CDockState() override;
    CDockState(const CDockState&) = delete;
    CDockState& operator=(const CDockState&) = delete;

    // The records (CControlBarInfo*, owned by the state): dock bars first, then bars.
    CPtrArray m_arrBarInfo;
    // The size of the primary screen when the state was taken; positions of a state taken
    // on another screen size are scaled when the state is applied.
    CSize m_sizeScreen;
    // A screen point of a state taken on a screen of size recordedOn, on this screen: scaled
    // when the sizes differ, as it is when the state is applied.
    static CPoint ToThisScreen(CPoint point, CSize recordedOn);

    // Number of records.
    INT_PTR GetCount() const { return m_arrBarInfo.GetSize(); }
    // The record at index (throws CInvalidArgException for a bad index).
    CControlBarInfo* GetAt(INT_PTR index) const { return (CControlBarInfo*)m_arrBarInfo.GetAt(index); }
    // Appends a record, which the state then owns; returns its index.
    INT_PTR Add(CControlBarInfo* pInfo) { return m_arrBarInfo.Add(pInfo); }
    // Deletes the record at index and closes the gap (throws CInvalidArgException for a bad index).
    void RemoveAt(INT_PTR index);
    // Deletes every record; the screen size stays.
    void Clear();

    // The blob: appends the state's bytes to out.
    void SaveToBytes(CByteArray& out) const;
    // Replaces the state by the one in size bytes at data. FALSE, and the state unchanged,
    // when the bytes are not a whole blob of this version (cut short, extra bytes, another
    // signature or version, counts that do not fit).
    BOOL LoadFromBytes(const BYTE* data, size_t size);

    // Stores the blob into ar or loads it from ar. Loading reads exactly the blob's bytes
    // and throws CArchiveException (badSchema for another signature or version, badIndex
    // for a damaged body, endOfFile when cut short); the state is then unchanged.
    void Serialize(CArchive& ar);

    // Signature and version at the start of the blob.
    static const DWORD kSignature = 0x54534B44;  // "DKST"
    static const WORD kVersion = 1;
    // Fixed part of one record in the blob, before its id list.
    static const size_t kRecordBytes = 56;
    // Largest blob accepted when loading from an archive (a bound against absurd lengths).
    static const DWORD kMaxBlobBytes = 16 * 1024 * 1024;
};
