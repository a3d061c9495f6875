// DividedRingBuffer.cpp - the byte ring with several read and write positions.
#include "DividedRingBuffer.h"

#include <cstring>
#include <new>

// Moves bytes from writers to readers through one circular array, with an optional ring of records
// that marks where each write began and how long it was. Write measures the free room, copies the
// bytes in, fills the current record and then publishes the new position; Read measures what is
// pending, copies it out and publishes in turn. Each side learns of the other through the packed
// position and block index of CDividedRingBufferPointer, while that pointer's lock keeps threads
// sharing one position apart. Create has to come first, since without bytes Read and Write return
// 0.
IMPLEMENT_DYNCREATE(CDividedRingBufferPointer, CObject)
IMPLEMENT_DYNCREATE(CDividedRingBufferDataInfo, CObject)
IMPLEMENT_DYNCREATE(CDividedRingBuffer, CObject)

namespace {

// Holds a pointer's lock for one read or write.
class CPointerLock
{
public:
    explicit CPointerLock(CDividedRingBufferPointer& pointer) : m_pointer(pointer) { m_pointer.Lock(); }
    ~CPointerLock() { m_pointer.Unlock(); }
    CPointerLock(const CPointerLock&) = delete;
    CPointerLock& operator=(const CPointerLock&) = delete;

private:
    CDividedRingBufferPointer& m_pointer;
};

// Sizes are handed out as signed counts, so the ring stays below 2 GB.
const DWORD kMaxRingSize = 0x7FFFFFFF;

}  // namespace

// ---- CDividedRingBufferPointer ----

CDividedRingBufferPointer::CDividedRingBufferPointer()
{
    // A short spin keeps a writer that waits for another writer's copy off the kernel.
    InitializeCriticalSectionAndSpinCount(&m_lock, 4000);
}

CDividedRingBufferPointer::~CDividedRingBufferPointer() { DeleteCriticalSection(&m_lock); }

void CDividedRingBufferPointer::Load(DWORD& position, int& blockIndex) const
{
    // A single load gives a position and block index from the same Store; two separate loads could
    // pair an old position with a new block.
    unsigned long long state = m_state.load(std::memory_order_acquire);
    position = (DWORD)state;
    blockIndex = (int)(state >> 32);
}

void CDividedRingBufferPointer::Store(DWORD position, int blockIndex)
{
    // The block index fills the upper 32 bits and the position the lower: position 5 in block 2 is
    // stored as 0x0000000200000005.
    m_state.store(((unsigned long long)(DWORD)blockIndex << 32) | position, std::memory_order_release);
}

void CDividedRingBufferPointer::Lock() { EnterCriticalSection(&m_lock); }

void CDividedRingBufferPointer::Unlock() { LeaveCriticalSection(&m_lock); }

// ---- CDividedRingBuffer: set-up ----

CDividedRingBuffer::CDividedRingBuffer() = default;

CDividedRingBuffer::~CDividedRingBuffer() = default;

void CDividedRingBuffer::ClearPointers()
{
    m_readers.clear();
    m_writers.clear();
}

int CDividedRingBuffer::Create(DWORD size, int blockCount)
{
    if ((m_buffer == nullptr) != (m_size == 0))
        return 0;
    // The old contents go before the arguments are checked, so a refused size or count leaves an
    // empty ring and not the former one.
    ClearPointers();
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_buffer.reset();
    m_size = 0;
    if (size > kMaxRingSize || blockCount < 0)
        return 0;
    if (size > 0) {
        m_buffer.reset(new (std::nothrow) BYTE[size]());
        if (m_buffer == nullptr)
            return 0;
        m_size = size;
    }
    try {
        if (blockCount > 0)
            m_blocks.resize((size_t)blockCount);
        if (size > 0) {
            m_readers.push_back(std::make_unique<CDividedRingBufferPointer>());
            m_writers.push_back(std::make_unique<CDividedRingBufferPointer>());
        }
    } catch (const std::bad_alloc&) {
        // A failed allocation undoes the earlier steps, so no ring is left with bytes but without
        // its first reader and writer.
        ClearPointers();
        m_blocks.clear();
        m_buffer.reset();
        m_size = 0;
        return 0;
    }
    return 1;
}

int CDividedRingBuffer::FreeBuffer()
{
    if (m_buffer == nullptr || m_size == 0)
        return 0;
    m_buffer.reset();
    m_size = 0;
    FreeBlockRecords();
    return 1;
}

// Releasing the array drops ownership without deleting it, so nothing here frees it later. Buffer
// and size still agree afterwards, which lets Create run again.
void CDividedRingBuffer::LeaveBytes()
{
    (void)m_buffer.release();
    m_size = 0;
}

int CDividedRingBuffer::FreeBlockRecords()
{
    if (m_blocks.empty())
        return 0;
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    return 1;
}

int CDividedRingBuffer::AddReadPointer(DWORD position)
{
    if (position >= m_size)
        return -1;
    try {
        auto pointer = std::make_unique<CDividedRingBufferPointer>();
        pointer->Store(position, 0);
        m_readers.push_back(std::move(pointer));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return (int)m_readers.size() - 1;
}

int CDividedRingBuffer::AddWritePointer(DWORD position)
{
    if (position >= m_size)
        return -1;
    try {
        auto pointer = std::make_unique<CDividedRingBufferPointer>();
        pointer->Store(position, 0);
        m_writers.push_back(std::move(pointer));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return (int)m_writers.size() - 1;
}

const CDividedRingBufferPointer* CDividedRingBuffer::GetReadPointer(int reader) const
{
    return reader >= 0 && reader < (int)m_readers.size() ? m_readers[(size_t)reader].get() : nullptr;
}

const CDividedRingBufferPointer* CDividedRingBuffer::GetWritePointer(int writer) const
{
    return writer >= 0 && writer < (int)m_writers.size() ? m_writers[(size_t)writer].get() : nullptr;
}

BOOL CDividedRingBuffer::GetBlockRecord(int index, CDividedRingBufferDataInfo& out) const
{
    if (index < 0 || index >= (int)m_blocks.size())
        return FALSE;
    out.m_start = m_blocks[(size_t)index].m_start;
    out.m_length = m_blocks[(size_t)index].m_length;
    return TRUE;
}

// ---- sizes ----

int CDividedRingBuffer::GetReadableSize(int reader, int writer) const
{
    const CDividedRingBufferPointer* r = GetReadPointer(reader);
    const CDividedRingBufferPointer* w = GetWritePointer(writer);
    if (r == nullptr || w == nullptr)
        return -1;
    if (m_size == 0)
        return 0;
    DWORD p = 0, q = 0;
    int readerBlock = 0, writerBlock = 0;
    // The reader is loaded first: Read holds its lock, so a writer moving between the two loads
    // can only add to the count.
    r->Load(p, readerBlock);
    w->Load(q, writerBlock);
    // The reader has caught up with the block the writer fills next.
    if (!m_blocks.empty() && readerBlock == writerBlock)
        return 0;
    // Equal positions mean an empty ring. In a ring of 10 with the reader at 8 and the writer at
    // 3, 10 - 8 + 3 gives 5 bytes.
    return (int)(p <= q ? q - p : m_size - p + q);
}

int CDividedRingBuffer::GetWritableSize(int writer) const
{
    const CDividedRingBufferPointer* w = GetWritePointer(writer);
    if (w == nullptr || m_readers.empty())
        return -1;
    if (m_size == 0)
        return 0;
    DWORD q = 0;
    int writerBlock = 0;
    w->Load(q, writerBlock);
    if (!m_blocks.empty()) {
        // Moving onto a reader's block would make both indices equal, which GetReadableSize takes
        // as empty. So n records hold at most n - 1 unread blocks, and a single record admits no
        // write.
        int next = (writerBlock + 1) % (int)m_blocks.size();
        for (const auto& reader : m_readers)
            if (reader->GetBlockIndex() == next)
                return 0;  // the block ring is full
    }
    // One byte always stays unused so that a full ring never looks empty.
    DWORD room = m_size - 1;
    for (const auto& reader : m_readers) {
        DWORD p = reader->GetPosition();
        // In a ring of 10, a writer at 8 and a reader at 3 leave 3 + 10 - 8 - 1 = 4 bytes, offsets
        // 8, 9, 0 and 1. Sizes up to kMaxRingSize keep p + m_size within a DWORD.
        DWORD gap = q < p ? p - q - 1 : p + m_size - q - 1;
        if (gap < room)
            room = gap;
    }
    return (int)room;
}

// ---- moving bytes ----

void CDividedRingBuffer::CopyOut(DWORD position, void* destination, DWORD length) const
{
    // With 10 bytes, position 8 and length 5, the first piece takes 2 and the other 3 come from
    // offset 0. The length must not exceed m_size, as only one wrap is handled.
    DWORD first = m_size - position < length ? m_size - position : length;
    std::memcpy(destination, m_buffer.get() + position, first);
    if (first < length)
        std::memcpy(static_cast<BYTE*>(destination) + first, m_buffer.get(), length - first);
}

void CDividedRingBuffer::CopyIn(DWORD position, const void* source, DWORD length)
{
    DWORD first = m_size - position < length ? m_size - position : length;
    std::memcpy(m_buffer.get() + position, source, first);
    if (first < length)
        std::memcpy(m_buffer.get(), static_cast<const BYTE*>(source) + first, length - first);
}

// Walks from the reader's record to the one holding newPosition, passing those read to the end. It
// stops at the writer's block, whose record is filled only by the next Write; a reader that has
// taken everything ends there and counts as caught up.
int CDividedRingBuffer::NextReaderBlock(int from, DWORD newPosition, int writerBlock) const
{
    const int count = (int)m_blocks.size();
    int index = from;
    for (int step = 0; step < count; ++step) {
        if (index == writerBlock)
            return index;
        // Containment is taken around the ring, so a block that wraps past the end of the
        // buffer still holds the positions after the wrap.
        const CDividedRingBufferDataInfo& block = m_blocks[(size_t)index];
        DWORD offset =
            newPosition >= block.m_start ? newPosition - block.m_start : newPosition + m_size - block.m_start;
        if (offset < block.m_length)
            return index;
        index = (index + 1) % count;
    }
    return from;
}

DWORD CDividedRingBuffer::Read(void* destination, DWORD length, BOOL allowPartial, int reader, int writer)
{
    if (destination == nullptr || length == 0 || GetReadPointer(reader) == nullptr ||
        GetWritePointer(writer) == nullptr || m_buffer == nullptr)
        return 0;
    CDividedRingBufferPointer& r = *m_readers[(size_t)reader];
    CPointerLock lock(r);
    int available = GetReadableSize(reader, writer);
    if (available <= 0)
        return 0;
    if ((DWORD)available < length) {
        if (!allowPartial)
            return 0;
        length = (DWORD)available;
    }
    DWORD position = 0;
    int block = 0;
    r.Load(position, block);
    CopyOut(position, destination, length);
    DWORD newPosition = (DWORD)(((unsigned long long)position + length) % m_size);
    // The writer's index is loaded afresh. If another block was published since the size was
    // taken, the walk goes on into it, as its record starts at newPosition.
    if (!m_blocks.empty())
        block = NextReaderBlock(block, newPosition, m_writers[(size_t)writer]->GetBlockIndex());
    // Publishing hands the bytes just read to the writer as free room, so it must follow CopyOut,
    // or they could be overwritten during the copy.
    r.Store(newPosition, block);
    return length;
}

DWORD CDividedRingBuffer::Write(const void* source, DWORD length, BOOL allowPartial, int writer)
{
    if (source == nullptr || length == 0 || GetWritePointer(writer) == nullptr || m_buffer == nullptr)
        return 0;
    CDividedRingBufferPointer& w = *m_writers[(size_t)writer];
    CPointerLock lock(w);
    // Readers can only enlarge the room after this, and the lock shuts out other threads on the
    // same writer, so the amount stays valid through the copy.
    int room = GetWritableSize(writer);
    if (room <= 0)
        return 0;
    if ((DWORD)room < length) {
        if (!allowPartial)
            return 0;
        length = (DWORD)room;
    }
    DWORD position = 0;
    int block = 0;
    w.Load(position, block);
    CopyIn(position, source, length);
    DWORD newPosition = (DWORD)(((unsigned long long)position + length) % m_size);
    if (!m_blocks.empty()) {
        // The record is filled before the position is published, so a reader that sees the
        // new block index also sees its record.
        m_blocks[(size_t)block].m_start = position;
        m_blocks[(size_t)block].m_length = length;
        block = (block + 1) % (int)m_blocks.size();
    }
    w.Store(newPosition, block);
    return length;
}
