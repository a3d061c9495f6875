/*
 * Turns the docking layout into text and back in three layers. WriteTo and ReadFrom exchange
 * m_frames and m_state with a CDockPropertyList, Write and Read put a header line in front of that
 * list in an archive, and the profile helpers keep the archive's bytes as one binary value.
 * Reading errors travel upwards as exceptions until Read turns them into FALSE. WriteFrame and
 * ReadFrame are a pair: keys, number order and index bases have to stay the same on both sides, or
 * stored layouts no longer load.
 */
#include "DockingLayout.h"

#include "platform/ByteReader.h"
#include "platform/CmdTarget.h"
#include "platform/Exceptions.h"
#include "platform/MemFile.h"
#include "platform/MessageBox.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

const char kDocking[] = "Docking";
const char kFrames[] = "DFWC";

// Both directions build their keys here, so the spelling "FramID" is part of the stored format.
// FrameKey(3001, "Visible") gives "FramID.3001.Visible".
CString FrameKey(int frameId, const char* key)
{
    CString text;
    text.Format("FramID.%d.%s", frameId, key);
    return text;
}

// format must hold exactly one %d, because index is the only argument passed to it.
CString IndexedKey(const char* format, int index)
{
    CString text;
    text.Format(format, index);
    return text;
}

// The first count parts of a ","-separated text as decimal numbers; a missing or
// non-numeric part gives 0.
std::vector<long> Numbers(const CString& text, int count)
{
    // The result has count elements however short the text is, so callers index it without
    // checking. "150,,7" with a count of 4 gives 150, 0, 7, 0: strtol finds no digits at the
    // second comma, and after the 7 there is no comma left, which ends the loop.
    std::vector<long> numbers((size_t)count, 0);
    const char* p = text.GetString();
    for (int i = 0; i < count && p != nullptr; i++) {
        numbers[(size_t)i] = strtol(p, nullptr, 10);
        p = strchr(p, ',');
        if (p != nullptr)
            p++;
    }
    return numbers;
}

CString SizeText(CSize size)
{
    CString text;
    text.Format("%d,%d", (int)size.cx, (int)size.cy);
    return text;
}

// Stores the four edges, not a position and a size; ReadFrame passes them to CRect in the same
// order.
CString RectText(const CRect& rect)
{
    CString text;
    text.Format("%d,%d,%d,%d", (int)rect.left, (int)rect.top, (int)rect.right, (int)rect.bottom);
    return text;
}

// ReadFrame picks these eleven numbers out by position, 0 for length up to 10 for the bottom edge,
// so their order is fixed.
CString PlacementText(const WINDOWPLACEMENT& wp)
{
    CString text;
    text.Format("%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", (int)wp.length, (int)wp.flags, (int)wp.showCmd,
                (int)wp.ptMinPosition.x, (int)wp.ptMinPosition.y, (int)wp.ptMaxPosition.x,
                (int)wp.ptMaxPosition.y, (int)wp.rcNormalPosition.left, (int)wp.rcNormalPosition.top,
                (int)wp.rcNormalPosition.right, (int)wp.rcNormalPosition.bottom);
    return text;
}

}  // namespace

// --- One frame ---------------------------------------------------------------------------------

void CDockingLayout::WriteFrame(CDockPropertyList& list, const CDockFrameLayout& frame)
{
    const int id = frame.nFrameId;
    list.SetInt(kFrames, FrameKey(id, "Version"), frame.nVersion);
    list.SetInt(kFrames, FrameKey(id, "DockingState"), frame.nDockingState);
    list.SetInt(kFrames, FrameKey(id, "Visible"), frame.bVisible ? 1 : 0);
    list.SetString(kFrames, FrameKey(id, "HorzSize"), SizeText(frame.sizeHorz));
    list.SetString(kFrames, FrameKey(id, "VertSize"), SizeText(frame.sizeVert));
    list.SetString(kFrames, FrameKey(id, "FloatSize"), RectText(frame.rectFloat));
    list.SetString(kFrames, FrameKey(id, "MDISize"), PlacementText(frame.placement));
    list.SetInt(kFrames, FrameKey(id, "DockingWindowCount"), (long)frame.pageIds.size());
    // Page keys count from 1, so pageIds[0] goes under DockingWindowID.1. The FrameID keys in
    // WriteTo count from 0.
    for (size_t k = 0; k < frame.pageIds.size(); k++)
        list.SetInt(kFrames, FrameKey(id, IndexedKey("DockingWindowID.%d", (int)k + 1)), frame.pageIds[k]);
    list.SetInt(kFrames, FrameKey(id, "ActivePage"), frame.nActivePage);
}

void CDockingLayout::ReadFrame(const CDockPropertyList& list, int frameId, CDockFrameLayout& frame)
{
    frame.nFrameId = frameId;
    // A missing Version key reads as 0 and passes the check. Any other value stops the whole read,
    // since the meaning of the remaining keys is known only for version 0.
    frame.nVersion = (int)list.GetInt(kFrames, FrameKey(frameId, "Version"), 0);
    if (frame.nVersion != 0)
        AfxThrowArchiveException(CArchiveException::badIndex, "CDockFrameWndContext");
    frame.nDockingState = (int)list.GetInt(kFrames, FrameKey(frameId, "DockingState"), 0);
    // A missing key means visible, whereas the other integers of a frame default to 0.
    frame.bVisible = list.GetInt(kFrames, FrameKey(frameId, "Visible"), 1) != 0;
    const CString horz = list.GetString(kFrames, FrameKey(frameId, "HorzSize"));
    const CString vert = list.GetString(kFrames, FrameKey(frameId, "VertSize"));
    std::vector<long> n = Numbers(horz, 2);
    frame.sizeHorz = CSize((int)n[0], (int)n[1]);
    n = Numbers(vert, 2);
    frame.sizeVert = CSize((int)n[0], (int)n[1]);
    // Without its own key the float rectangle is read from the VertSize text.
    n = Numbers(list.GetString(kFrames, FrameKey(frameId, "FloatSize"), vert), 4);
    frame.rectFloat = CRect((int)n[0], (int)n[1], (int)n[2], (int)n[3]);
    // An empty text gives eleven zeros, so length becomes 0 and the placement does not count as
    // valid.
    n = Numbers(list.GetString(kFrames, FrameKey(frameId, "MDISize")), 11);
    WINDOWPLACEMENT& wp = frame.placement;
    wp.length = (UINT)n[0];
    wp.flags = (UINT)n[1];
    wp.showCmd = (UINT)n[2];
    wp.ptMinPosition = CPoint((int)n[3], (int)n[4]);
    wp.ptMaxPosition = CPoint((int)n[5], (int)n[6]);
    wp.rcNormalPosition = CRect((int)n[7], (int)n[8], (int)n[9], (int)n[10]);
    const long count = list.GetInt(kFrames, FrameKey(frameId, "DockingWindowCount"), 0);
    // Clearing first lets the caller pass a frame that has been used before without its old pages
    // staying in front of the new ones.
    frame.pageIds.clear();
    // Every page id has a line of its own: a count beyond the lines would only add missing
    // (unknown) ids, which are skipped anyway.
    for (long k = 1; k <= count && k <= list.GetCount(); k++) {
        CString key = FrameKey(frameId, IndexedKey("DockingWindowID.%d", (int)k));
        frame.pageIds.push_back((int)list.GetInt(kFrames, key, 0));
    }
    frame.nActivePage = (int)list.GetInt(kFrames, FrameKey(frameId, "ActivePage"), 0);
}

// --- The list ---------------------------------------------------------------------------------

void CDockingLayout::WriteTo(CDockPropertyList& list) const
{
    list.SetInt(kDocking, "DockingFrameCount", (long)m_frames.size());
    for (size_t i = 0; i < m_frames.size(); i++) {
        list.SetInt(kDocking, IndexedKey("FrameID.%d", (int)i), m_frames[i].nFrameId);
        WriteFrame(list, m_frames[i]);
    }
    CByteArray bytes;
    // Above the limit bytes stays empty and the entry is written without data. ReadFrom then
    // leaves both state flags FALSE, so m_bStateTooLarge does not report a state that was already
    // dropped here.
    if (m_state.GetCount() <= kMaxDockStateRecords)
        m_state.SaveToBytes(bytes);
    list.SetBinary(kDocking, "Internal", bytes.GetData(), (int)bytes.GetSize());
}

void CDockingLayout::ReadFrom(const CDockPropertyList& list)
{
    // Everything is reset before the first call that can throw or return early, so that flags from
    // an earlier read cannot vouch for this one.
    m_frames.clear();
    m_bStateUsable = FALSE;
    m_bStateTooLarge = FALSE;
    const long count = list.GetInt(kDocking, "DockingFrameCount", 0);
    for (long i = 0; i < count; i++) {
        CString key = IndexedKey("FrameID.%d", (int)i);
        // Frame ids are 3000..3255: more entries than that cannot be real ones.
        if (i >= 256 && list.GetString(kDocking, key).IsEmpty())
            break;
        CDockFrameLayout frame;
        ReadFrame(list, (int)list.GetInt(kDocking, key, 0), frame);
        m_frames.push_back(frame);
    }
    std::vector<BYTE> bytes;
    // The old dock state goes before the early return below, so a list without a usable value
    // leaves m_state empty.
    m_state.Clear();
    if (!list.GetBinary(kDocking, "Internal", bytes) || bytes.empty())
        return;
    if (!m_state.LoadFromBytes(bytes.data(), bytes.size()))
        AfxThrowArchiveException(CArchiveException::badIndex, "CMDIDockFrameWnd");
    // The records stay in m_state, but m_bStateUsable stays FALSE and the empty floating bars are
    // not taken out.
    if (m_state.GetCount() > kMaxDockStateRecords) {
        m_bStateTooLarge = TRUE;
        return;
    }
    DropEmptyFloatingDockBars(m_state);
    m_bStateUsable = TRUE;
}

void CDockingLayout::DropEmptyFloatingDockBars(CDockState& state)
{
    // Going down keeps the indexes still to be visited valid. With empty bars at 2 and 3, removing
    // 3 and then 2 works; going up, removing 2 would move 3 into its place and the loop would step
    // over it.
    for (INT_PTR i = state.GetCount() - 1; i >= 0; i--) {
        const CControlBarInfo* info = state.GetAt(i);
        // A single entry in m_arrBarID is what an empty dock bar has; a bar docked in it adds
        // further entries.
        if (info->m_bDockBar && info->m_nBarID == AFX_IDW_DOCKBAR_FLOAT && info->m_arrBarID.GetSize() == 1)
            state.RemoveAt(i);
    }
}

// --- The whole text ------------------------------------------------------------------------------

BOOL CDockingLayout::Write(CArchive& ar, const char* header) const
{
    try {
        CString line(header != nullptr ? header : DOCKING_LAYOUT_DEFAULT_HEADER);
        // The line feed ends the header for the ReadString call in ReadHeader, which compares the
        // line without it.
        line += "\n";
        ar.WriteString(line);
        CDockPropertyList list;
        WriteTo(list);
        list.Serialize(ar);
        return TRUE;
    } catch (CException* e) {
        // Whatever stopped the text, it is not a layout: the caller must not keep it.
        e->Delete();
        return FALSE;
    } catch (...) {
        return FALSE;
    }
}

void CDockingLayout::ReadHeader(CArchive& ar, const char* header, BOOL quiet)
{
    CString line;
    if (!ar.ReadString(line))
        AfxThrowArchiveException(CArchiveException::endOfFile, "CMDIDockFrameWnd");
    // The comparison is exact, case and spaces included. quiet suppresses only the message; the
    // exception is thrown either way.
    if (line != (header != nullptr ? header : DOCKING_LAYOUT_DEFAULT_HEADER)) {
        if (!quiet)
            AfxMessageBox(IDS_DOCKING_LAYOUT_VERSION, MB_OK | MB_ICONINFORMATION);
        AfxThrowArchiveException(CArchiveException::badIndex, "CMDIDockFrameWnd");
    }
}

BOOL CDockingLayout::Read(CArchive& ar, const char* header, BOOL quiet)
{
    try {
        // The archive is read strictly forwards, so the header has to be consumed before the list
        // can be parsed.
        ReadHeader(ar, header, quiet);
        CDockPropertyList list;
        list.Serialize(ar);
        ReadFrom(list);
        return TRUE;
    } catch (CException* e) {
        // A CException arrives as a pointer and has to be released with Delete. The catch (...)
        // below takes what is not a CException, such as std::bad_alloc from the vectors.
        e->Delete();
        return FALSE;
    } catch (...) {
        return FALSE;
    }
}

// --- Profile ------------------------------------------------------------------------------------

BOOL SaveDockingLayoutToProfile(CProfileStore& profile, const char* section, const char* entry,
                                const std::function<BOOL(CArchive&)>& save)
{
    // Declared outside the try block, so the file outlives the archive on every way out, including
    // the early return when save answers FALSE.
    CMemFile file(1024);
    try {
        CArchive ar(&file, CArchive::store, 4096);
        if (!save(ar))
            return FALSE;
        // Close flushes the archive's buffer into the file. Without it GetLength below could miss
        // the last part of the text, and a failure while flushing would not reach the handlers
        // here.
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    } catch (...) {
        return FALSE;
    }
    const UINT length = (UINT)file.GetLength();
    // Detach hands the memory block over to this function, which is why it is freed below whether
    // or not the profile accepted it. The length has to be taken before, while the file still has
    // its contents.
    BYTE* bytes = file.Detach();
    const BOOL written = profile.WriteProfileBinary(section, entry, bytes, length);
    free(bytes);
    return written;
}

BOOL LoadDockingLayoutFromProfile(const CProfileStore& profile, const char* section, const char* entry,
                                  const std::function<BOOL(CArchive&)>& load)
{
    BYTE* data = nullptr;
    UINT size = 0;
    if (!profile.GetProfileBinary(section, entry, &data, &size))
        return FALSE;
    // Takes over the array from GetProfileBinary so that it is released on every path. It has to
    // outlive file, which reads directly from this memory.
    std::unique_ptr<BYTE[]> bytes(data);
    try {
        CMemFile file(bytes.get(), size);
        CArchive ar(&file, CArchive::load, 4096);
        return load(ar);
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    } catch (...) {
        return FALSE;
    }
}
