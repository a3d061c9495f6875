// DividedRingBuffer.h - CDividedRingBuffer, a byte ring of fixed size with any number of
// read and write positions and an optional ring of block records that remembers where each
// written block begins and how long it is. The ring moves bytes; it knows nothing of what
// they mean.
//
// Threads: one reader and one writer may work at the same time; each position (with its
// block index) is published with release semantics after its bytes are copied and read with
// acquire semantics, so a reader never sees bytes that are not yet written and a writer never
// overwrites bytes a reader has not taken. Several threads may share one write position (or
// one read position): each position has its own lock, held for the whole of one Write (or
// Read), so that writes through it never interleave and every block arrives whole. Create,
// FreeBuffer, FreeBlockRecords and the Add operations must not run while anyone reads or
// writes.
#pragma once

#include <windows.h>
#include <atomic>
#include <memory>
#include <vector>
#include "platform/Object.h"

// One position in the ring: a byte offset and the index of the block record it lies in.
class CDividedRingBufferPointer : public CObject
{
    DECLARE_DYNCREATE(CDividedRingBufferPointer)
public:
    // A pointer at position 0 in block 0.
    CDividedRingBufferPointer();
    ~CDividedRingBufferPointer() override;
    CDividedRingBufferPointer(const CDividedRingBufferPointer&) = delete;
    CDividedRingBufferPointer& operator=(const CDividedRingBufferPointer&) = delete;

    // Byte offset into the ring (acquire read).
    DWORD GetPosition() const { return (DWORD)m_state.load(std::memory_order_acquire); }
    // Index of the block record the position lies in (acquire read).
    int GetBlockIndex() const { return (int)(m_state.load(std::memory_order_acquire) >> 32); }
    // Position and block index, read together (acquire).
    void Load(DWORD& position, int& blockIndex) const;
    // Publishes position and block index together (release).
    void Store(DWORD position, int blockIndex);
    // Takes and gives back the lock shared by every thread that moves this pointer.
    void Lock();
    void Unlock();

private:
    std::atomic<unsigned long long> m_state{0};
    CRITICAL_SECTION m_lock;
};

// One written block: where it starts and how many bytes it has.
class CDividedRingBufferDataInfo : public CObject
{
    DECLARE_DYNCREATE(CDividedRingBufferDataInfo)
public:
    // Start offset of the block (0 after construction).
    DWORD m_start = 0;
    // Number of bytes written (0 after construction).
    DWORD m_length = 0;
};

class CDividedRingBuffer : public CObject
{
    DECLARE_DYNCREATE(CDividedRingBuffer)
public:
    // An empty ring: no bytes, no pointers; Create gives it its size.
    CDividedRingBuffer();
    ~CDividedRingBuffer() override;
    CDividedRingBuffer(const CDividedRingBuffer&) = delete;
    CDividedRingBuffer& operator=(const CDividedRingBuffer&) = delete;

    // Sets the ring up afresh with size zeroed bytes (at most 0x7FFFFFFF) and blockCount empty
    // block records, discarding all pending bytes and pointers; with a size, reader 0 and
    // writer 0 are added at position 0. 0 when the old state is inconsistent, the size is too
    // large or memory runs out (the ring is then empty), else 1.
    int Create(DWORD size, int blockCount);
    // Frees the bytes and the block records; 0 when there was nothing consistent to free.
    int FreeBuffer();
    // Frees the block records; 0 when there were none.
    int FreeBlockRecords();
    // Gives up the bytes without freeing them, for a thread that may still read or write
    // them after the ring is gone; the ring is empty afterwards.
    void LeaveBytes();
    // Appends a read pointer at position; its index, or -1 when position is not below the size.
    int AddReadPointer(DWORD position);
    // Appends a write pointer at position; its index, or -1 when position is not below the size.
    int AddWritePointer(DWORD position);

    // Byte count of the ring (0 before Create).
    DWORD GetSize() const { return m_size; }
    // Number of block records (0 when the ring keeps none).
    int GetBlockCount() const { return (int)m_blocks.size(); }
    // Number of read pointers and write pointers.
    int GetReadPointerCount() const { return (int)m_readers.size(); }
    int GetWritePointerCount() const { return (int)m_writers.size(); }
    // The pointer of that index; nullptr when out of range.
    const CDividedRingBufferPointer* GetReadPointer(int reader) const;
    const CDividedRingBufferPointer* GetWritePointer(int writer) const;
    // Copy of the block record of that index; FALSE when out of range.
    BOOL GetBlockRecord(int index, CDividedRingBufferDataInfo& out) const;

    // Bytes the reader can read up to the writer; -1 for an index out of range.
    int GetReadableSize(int reader, int writer) const;
    // Bytes the writer can write without overtaking any reader; -1 for an index out of range or
    // when the ring has no read pointer.
    int GetWritableSize(int writer) const;
    // Copies length bytes (fewer only with allowPartial) from the reader's position into
    // destination, which must hold length bytes; the count read, 0 when nothing moved.
    DWORD Read(void* destination, DWORD length, BOOL allowPartial, int reader, int writer);
    // Copies length bytes (fewer only with allowPartial) from source to the writer's
    // position; the count written, 0 when nothing moved (a write never overtakes a reader).
    DWORD Write(const void* source, DWORD length, BOOL allowPartial, int writer);

private:
    int NextReaderBlock(int from, DWORD newPosition, int writerBlock) const;
    void CopyOut(DWORD position, void* destination, DWORD length) const;
    void CopyIn(DWORD position, const void* source, DWORD length);
    void ClearPointers();

    std::unique_ptr<BYTE[]> m_buffer;
    DWORD m_size = 0;
    std::vector<CDividedRingBufferDataInfo> m_blocks;
    std::vector<std::unique_ptr<CDividedRingBufferPointer>> m_readers;
    std::vector<std::unique_ptr<CDividedRingBufferPointer>> m_writers;
};
