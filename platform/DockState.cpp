/*
 * Turns the list of bar records in a dock state into a byte blob and back, and looks after the
 * records' lifetime. Saving runs from Serialize through SaveToBytes to WriteBody, and loading runs
 * from Serialize through LoadFromBytes and ReadBody to ReadRecord, so the writing and reading
 * halves must agree field by field. Loading parses into temporary records and replaces the current
 * ones only once the whole blob has been accepted. The records sit in an untyped pointer array
 * that owns them, so whatever takes one out must also delete it.
 */
#include "platform/DockState.h"

#include "platform/ByteReader.h"
#include "platform/Exceptions.h"

#include <memory>
#include <vector>

IMPLEMENT_DYNAMIC(CDockState, CObject)

// Blob layout (all little-endian):
//   header: u32 signature, u16 version, u16 zero, u32 body length
//   body:   i32 screen width, i32 screen height, u32 record count, records
//   record: u32 bar id, u32 flags, i32 pos x, i32 pos y, i32 MRU width, u32 MRU dock id,
//           i32 MRU dock rect left, top, right, bottom, u32 MRU float style,
//           i32 MRU float x, i32 MRU float y, u32 id count, u32 ids[id count]
namespace {

// Signature 4, version 2, zero 2 and length 4 bytes.
const size_t kHeaderBytes = 12;

// These bits are stored in blobs, so renumbering one would make existing blobs load with the wrong
// states.
enum : DWORD {
    flagVisible = 0x01,
    flagFloating = 0x02,
    flagHorz = 0x04,
    flagDockBar = 0x08,
    flagDocking = 0x10,
};

// The cast keeps the bit pattern: -1, the unknown position, goes out as 0xFFFFFFFF.
void PutI32(CByteWriter& w, LONG v) { w.PutU32((DWORD)v); }

// Packs the five BOOLs into one word; a visible, floating, horizontal bar gives 1 + 2 + 4 = 7.
DWORD FlagsOf(const CControlBarInfo& info)
{
    DWORD flags = 0;
    if (info.m_bVisible)
        flags |= flagVisible;
    if (info.m_bFloating)
        flags |= flagFloating;
    if (info.m_bHorz)
        flags |= flagHorz;
    if (info.m_bDockBar)
        flags |= flagDockBar;
    if (info.m_bDocking)
        flags |= flagDocking;
    return flags;
}

// A field added here also needs its place in ReadRecord and CopyFrom, a new kRecordBytes and a new
// kVersion. The fixed part is 14 fields of 4 bytes, which makes the 56 of kRecordBytes.
void WriteBody(CByteWriter& w, const CDockState& state)
{
    PutI32(w, state.m_sizeScreen.cx);
    PutI32(w, state.m_sizeScreen.cy);
    w.PutU32((DWORD)state.GetCount());
    for (INT_PTR i = 0; i < state.GetCount(); i++) {
        const CControlBarInfo& info = *state.GetAt(i);
        w.PutU32(info.m_nBarID);
        w.PutU32(FlagsOf(info));
        PutI32(w, info.m_pointPos.x);
        PutI32(w, info.m_pointPos.y);
        PutI32(w, info.m_nMRUWidth);
        w.PutU32(info.m_uMRUDockID);
        PutI32(w, info.m_rectMRUDockPos.left);
        PutI32(w, info.m_rectMRUDockPos.top);
        PutI32(w, info.m_rectMRUDockPos.right);
        PutI32(w, info.m_rectMRUDockPos.bottom);
        w.PutU32(info.m_dwMRUFloatStyle);
        PutI32(w, info.m_ptMRUFloatPos.x);
        PutI32(w, info.m_ptMRUFloatPos.y);
        w.PutU32((DWORD)info.m_arrBarID.GetSize());
        for (INT_PTR k = 0; k < info.m_arrBarID.GetSize(); k++)
            w.PutU32(info.m_arrBarID[k]);
    }
}

// On failure info may be partly filled; ReadBody then drops it with all the others.
bool ReadRecord(CByteReader& r, CControlBarInfo& info)
{
    DWORD flags = 0, idCount = 0;
    LONG mruWidth = 0;
    if (!r.ReadU32(info.m_nBarID) || !r.ReadU32(flags) || !r.ReadI32(info.m_pointPos.x) ||
        !r.ReadI32(info.m_pointPos.y) || !r.ReadI32(mruWidth) || !r.ReadU32(info.m_uMRUDockID) ||
        !r.ReadI32(info.m_rectMRUDockPos.left) || !r.ReadI32(info.m_rectMRUDockPos.top) ||
        !r.ReadI32(info.m_rectMRUDockPos.right) || !r.ReadI32(info.m_rectMRUDockPos.bottom) ||
        !r.ReadU32(info.m_dwMRUFloatStyle) || !r.ReadI32(info.m_ptMRUFloatPos.x) ||
        !r.ReadI32(info.m_ptMRUFloatPos.y) || !r.ReadU32(idCount))
        return false;
    // The id count comes from the blob, so it is checked against the bytes left before SetSize
    // allocates for it.
    if (!CByteReader::CountFits(idCount, 4, r.Remaining()))
        return false;
    info.m_nMRUWidth = (int)mruWidth;
    info.m_bVisible = (flags & flagVisible) != 0;
    info.m_bFloating = (flags & flagFloating) != 0;
    info.m_bHorz = (flags & flagHorz) != 0;
    info.m_bDockBar = (flags & flagDockBar) != 0;
    info.m_bDocking = (flags & flagDocking) != 0;
    info.m_arrBarID.SetSize((INT_PTR)idCount);
    for (DWORD k = 0; k < idCount; k++) {
        UINT id = 0;
        if (!r.ReadU32(id))
            return false;
        info.m_arrBarID[(INT_PTR)k] = id;
    }
    return true;
}

// Parses a body into fresh records; false when anything does not fit or bytes are left.
bool ReadBody(CByteReader& r, CSize& screen, std::vector<std::unique_ptr<CControlBarInfo>>& records)
{
    LONG cx = 0, cy = 0;
    DWORD count = 0;
    if (!r.ReadI32(cx) || !r.ReadI32(cy) || !r.ReadU32(count))
        return false;
    // Each record takes at least its fixed part, so 112 remaining bytes can hold two records at
    // most and a count of 3 is refused before reserve.
    if (!CByteReader::CountFits(count, CDockState::kRecordBytes, r.Remaining()))
        return false;
    records.reserve(count);
    for (DWORD i = 0; i < count; i++) {
        std::unique_ptr<CControlBarInfo> info(new CControlBarInfo);
        if (!ReadRecord(r, *info))
            return false;
        records.push_back(std::move(info));
    }
    if (r.Remaining() != 0)
        return false;
    // Set last, so the caller's size changes only when the whole body was good.
    screen = CSize(cx, cy);
    return true;
}

}  // namespace

CControlBarInfo::CControlBarInfo() : m_pointPos(-1, -1), m_rectMRUDockPos(0, 0, 0, 0), m_ptMRUFloatPos(0, 0)
{}

void CControlBarInfo::CopyFrom(const CControlBarInfo& other)
{
    m_nBarID = other.m_nBarID;
    m_bVisible = other.m_bVisible;
    m_bFloating = other.m_bFloating;
    m_bHorz = other.m_bHorz;
    m_bDockBar = other.m_bDockBar;
    m_bDocking = other.m_bDocking;
    m_pointPos = other.m_pointPos;
    m_nMRUWidth = other.m_nMRUWidth;
    m_uMRUDockID = other.m_uMRUDockID;
    m_rectMRUDockPos = other.m_rectMRUDockPos;
    m_dwMRUFloatStyle = other.m_dwMRUFloatStyle;
    m_ptMRUFloatPos = other.m_ptMRUFloatPos;
    m_arrBarID.Copy(other.m_arrBarID);
}

CDockState::~CDockState() { Clear(); }

// Each axis scales by itself, rounded to the nearest pixel: x 512 recorded on a width of 1024
// becomes 960 on one of 1920. An unset or negative recorded size returns the point as it is, which
// also keeps zero out of the division.
CPoint CDockState::ToThisScreen(CPoint point, CSize recordedOn)
{
    const CSize screen(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    if (recordedOn.cx <= 0 || recordedOn.cy <= 0 || recordedOn == screen)
        return point;
    return CPoint(::MulDiv(point.x, screen.cx, recordedOn.cx), ::MulDiv(point.y, screen.cy, recordedOn.cy));
}

void CDockState::RemoveAt(INT_PTR index)
{
    // Fetched first, because a bad index throws here before anything has changed and the pointer
    // is gone from the array after the removal.
    CControlBarInfo* info = GetAt(index);
    m_arrBarInfo.RemoveAt(index);
    delete info;
}

void CDockState::Clear()
{
    for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); i++)
        delete (CControlBarInfo*)m_arrBarInfo[i];
    m_arrBarInfo.RemoveAll();
}

void CDockState::SaveToBytes(CByteArray& out) const
{
    // The body is built first because the header carries its length. An empty state still has a
    // 12-byte body, so its blob is 24 bytes.
    CByteWriter body;
    WriteBody(body, *this);
    CByteWriter w;
    w.PutU32(kSignature);
    w.PutU16(kVersion);
    w.PutU16(0);
    w.PutU32((DWORD)body.Size());
    w.PutBytes(body.Data(), body.Size());
    const INT_PTR start = out.GetSize();
    out.SetSize(start + (INT_PTR)w.Size());
    if (w.Size() != 0)
        memcpy(out.GetData() + start, w.Data(), w.Size());
}

BOOL CDockState::LoadFromBytes(const BYTE* data, size_t size)
{
    if (data == nullptr && size != 0)
        return FALSE;
    CByteReader r(data, size);
    DWORD signature = 0, length = 0;
    WORD version = 0, zero = 0;
    if (!r.ReadU32(signature) || !r.ReadU16(version) || !r.ReadU16(zero) || !r.ReadU32(length))
        return FALSE;
    // The length must match exactly: an 80-byte blob has to announce 68.
    if (signature != kSignature || version != kVersion || length != r.Remaining())
        return FALSE;
    CSize screen;
    std::vector<std::unique_ptr<CControlBarInfo>> records;
    if (!ReadBody(r, screen, records))
        return FALSE;
    // Nothing can be refused from here on, so the old records may go; release hands each new one
    // to the array.
    Clear();
    m_sizeScreen = screen;
    for (auto& record : records)
        m_arrBarInfo.Add(record.release());
    return TRUE;
}

void CDockState::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CByteArray bytes;
        SaveToBytes(bytes);
        ar.Write(bytes.GetData(), (UINT)bytes.GetSize());
        return;
    }
    // The header is read alone to learn how many bytes follow, so data stored after the blob stays
    // in the archive.
    BYTE header[kHeaderBytes];
    if (ar.Read(header, kHeaderBytes) != kHeaderBytes)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    CByteReader hr(header, kHeaderBytes);
    DWORD signature = 0, length = 0;
    WORD version = 0, zero = 0;
    hr.ReadU32(signature);
    hr.ReadU16(version);
    hr.ReadU16(zero);
    hr.ReadU32(length);
    if (signature != kSignature || version != kVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    // Tested before the buffer is allocated, as a damaged length could ask for up to 4 GB.
    if (length > kMaxBlobBytes)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // The header goes back in front because LoadFromBytes expects a whole blob.
    std::vector<BYTE> blob(kHeaderBytes + length);
    memcpy(blob.data(), header, kHeaderBytes);
    if (length != 0 && ar.Read(blob.data() + kHeaderBytes, length) != length)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // Signature, version and length already match, so a refusal here means a damaged body; a zero
    // length ends here too, as the screen size cannot be read.
    if (!LoadFromBytes(blob.data(), blob.size()))
        AfxThrowArchiveException(CArchiveException::badIndex);
}
