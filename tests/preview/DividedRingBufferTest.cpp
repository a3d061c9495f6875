// The divided ring: sizes, all-or-nothing and partial moves, wrap-around, several readers,
// block records, the set-up operations, and writer threads sharing one position while a
// reader drains a million messages.
#include <gtest/gtest.h>

#include "preview/DividedRingBuffer.h"

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// The tests write known bytes into the ring, read them back, and check the sizes and pointer
// positions after each step. One byte always stays free, so equal positions mean empty and a ring
// of n bytes holds n - 1. Moves return the number of bytes done, and the size queries return -1
// for a pointer that does not exist. Block records, when created, form a second ring that limits
// writing on its own. This helper makes the test bytes: the step of 7 makes neighbours differ, so
// a shifted or dropped byte shows.
std::vector<BYTE> Pattern(size_t n, BYTE seed)
{
    std::vector<BYTE> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = (BYTE)(seed + i * 7);
    return bytes;
}

TEST(DividedRingBufferTest, FreshRingHasReaderAndWriterZeroAndSizeMinusOneRoom)
{
    CDividedRingBuffer ring;
    // Even pointer 0 does not exist before Create, and -1 keeps that apart from the 0 of an empty
    // ring.
    EXPECT_EQ(ring.GetReadableSize(0, 0), -1);
    ASSERT_EQ(ring.Create(64, 0), 1);
    EXPECT_EQ(ring.GetReadPointerCount(), 1);
    EXPECT_EQ(ring.GetWritePointerCount(), 1);
    EXPECT_EQ(ring.GetReadableSize(0, 0), 0);
    EXPECT_EQ(ring.GetWritableSize(0), 63);
    EXPECT_EQ(ring.GetReadableSize(1, 0), -1);
    EXPECT_EQ(ring.GetReadableSize(0, 1), -1);
    EXPECT_EQ(ring.GetWritableSize(1), -1);
    EXPECT_EQ(ring.GetWritableSize(-1), -1);
    EXPECT_TRUE(ring.IsKindOf(RUNTIME_CLASS(CDividedRingBuffer)));
    // Created by class name through the run-time class information. The object starts without a
    // buffer and belongs to the caller, who deletes it.
    CObject* created = CRuntimeClass::CreateObject("CDividedRingBuffer");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(static_cast<CDividedRingBuffer*>(created)->GetSize(), 0u);
    delete created;
}

TEST(DividedRingBufferTest, WritingSizeMinusOneFitsAndOneMoreIsAllOrNothingUnlessPartial)
{
    const struct {
        // With partial moves allowed, the last write puts in the 2 bytes that fit; otherwise it
        // writes none of its 3.
        BOOL allowPartial;
        DWORD secondWritten;
    } cases[] = {{FALSE, 0}, {TRUE, 2}};
    for (const auto& c : cases) {
        CDividedRingBuffer ring;
        ASSERT_EQ(ring.Create(16, 0), 1);
        std::vector<BYTE> data = Pattern(16, 1);
        EXPECT_EQ(ring.Write(data.data(), 15, FALSE, 0), 15u);
        EXPECT_EQ(ring.GetWritableSize(0), 0);
        // Partial does not help when the ring is full: there is no byte to place, so both cases
        // give 0.
        EXPECT_EQ(ring.Write(data.data(), 1, c.allowPartial, 0), 0u);
        BYTE first[2];
        ASSERT_EQ(ring.Read(first, 2, FALSE, 0, 0), 2u);
        EXPECT_EQ(ring.Write(data.data(), 3, c.allowPartial, 0), c.secondWritten) << c.allowPartial;
        // 15 written less 2 read leaves 13, plus what the second write managed.
        EXPECT_EQ(ring.GetReadableSize(0, 0), (int)(13 + c.secondWritten));
    }
}

TEST(DividedRingBufferTest, WriteNearTheEndWrapsAndReadsBackUnchanged)
{
    CDividedRingBuffer ring;
    ASSERT_EQ(ring.Create(32, 0), 1);
    std::vector<BYTE> filler(27, 0xEE), out(32);
    // Writing and reading 27 bytes moves both positions to 27 and leaves the ring empty, so that
    // the next block has to wrap.
    ASSERT_EQ(ring.Write(filler.data(), 27, FALSE, 0), 27u);
    ASSERT_EQ(ring.Read(out.data(), 27, FALSE, 0, 0), 27u);
    std::vector<BYTE> data = Pattern(20, 3);
    ASSERT_EQ(ring.Write(data.data(), 20, FALSE, 0), 20u);
    // Five bytes go to 27..31 and fifteen to 0..14, so the position is (27 + 20) - 32 = 15.
    EXPECT_EQ(ring.GetWritePointer(0)->GetPosition(), 15u);
    EXPECT_EQ(ring.GetReadableSize(0, 0), 20);
    ASSERT_EQ(ring.Read(out.data(), 20, FALSE, 0, 0), 20u);
    EXPECT_EQ(0, std::memcmp(out.data(), data.data(), 20));
    // A block that ends exactly at the end of the buffer leaves the position at 0.
    CDividedRingBuffer exact;
    ASSERT_EQ(exact.Create(8, 0), 1);
    ASSERT_EQ(exact.Write(filler.data(), 5, FALSE, 0), 5u);
    ASSERT_EQ(exact.Read(out.data(), 5, FALSE, 0, 0), 5u);
    ASSERT_EQ(exact.Write(data.data(), 3, FALSE, 0), 3u);
    // 5 + 3 is the size itself. A position of 8 would lie outside the ring.
    EXPECT_EQ(exact.GetWritePointer(0)->GetPosition(), 0u);
    ASSERT_EQ(exact.Read(out.data(), 3, FALSE, 0, 0), 3u);
    EXPECT_EQ(exact.GetReadPointer(0)->GetPosition(), 0u);
    EXPECT_EQ(0, std::memcmp(out.data(), data.data(), 3));
}

TEST(DividedRingBufferTest, ReadingMoreThanReadableIsAllOrNothingUnlessPartial)
{
    CDividedRingBuffer ring;
    ASSERT_EQ(ring.Create(32, 0), 1);
    std::vector<BYTE> data = Pattern(10, 9), out(32, 0);
    ASSERT_EQ(ring.Write(data.data(), 10, FALSE, 0), 10u);
    EXPECT_EQ(ring.Read(out.data(), 11, FALSE, 0, 0), 0u);
    // A refused read must not move the reader, or the ten bytes would be lost to the next call.
    EXPECT_EQ(ring.GetReadPointer(0)->GetPosition(), 0u);
    EXPECT_EQ(ring.Read(out.data(), 11, TRUE, 0, 0), 10u);
    EXPECT_EQ(0, std::memcmp(out.data(), data.data(), 10));
    EXPECT_EQ(ring.Read(out.data(), 1, TRUE, 0, 0), 0u);
    EXPECT_EQ(ring.Read(nullptr, 1, TRUE, 0, 0), 0u);
    // The ring is empty here and has room, so the 0 comes from the null pointer.
    EXPECT_EQ(ring.Write(nullptr, 1, TRUE, 0), 0u);
}

TEST(DividedRingBufferTest, SlowestOfTwoReadersBoundsTheWriterAndEachReadsTheSameBytes)
{
    CDividedRingBuffer ring;
    ASSERT_EQ(ring.Create(32, 0), 1);
    // The result is the index of the new pointer, which the calls below pass as the reader number.
    ASSERT_EQ(ring.AddReadPointer(0), 1);
    std::vector<BYTE> data = Pattern(20, 5), a(20), b(20);
    ASSERT_EQ(ring.Write(data.data(), 20, FALSE, 0), 20u);
    ASSERT_EQ(ring.Read(a.data(), 20, FALSE, 0, 0), 20u);
    EXPECT_EQ(ring.GetWritableSize(0), 11);  // reader 1 still lags 20 bytes behind
    ASSERT_EQ(ring.Read(b.data(), 8, FALSE, 1, 0), 8u);
    // Reader 1 has taken 8 of the 20 bytes, so 12 are still held: 31 - 12 = 19.
    EXPECT_EQ(ring.GetWritableSize(0), 19);
    ASSERT_EQ(ring.Read(b.data() + 8, 12, FALSE, 1, 0), 12u);
    EXPECT_EQ(a, data);
    EXPECT_EQ(b, data);
    EXPECT_EQ(ring.GetWritableSize(0), 31);
}

TEST(DividedRingBufferTest, AddedPointersMustLieInsideTheRing)
{
    CDividedRingBuffer ring;
    // Without a buffer no position is inside the ring, not even 0.
    EXPECT_EQ(ring.AddReadPointer(0), -1);
    ASSERT_EQ(ring.Create(16, 0), 1);
    // Valid offsets run from 0 to 15, so the size itself is the first one refused.
    EXPECT_EQ(ring.AddReadPointer(16), -1);
    EXPECT_EQ(ring.AddWritePointer(16), -1);
    EXPECT_EQ(ring.AddReadPointer(15), 1);
    EXPECT_EQ(ring.AddWritePointer(4), 1);
    EXPECT_EQ(ring.GetReadPointer(1)->GetPosition(), 15u);
    EXPECT_EQ(ring.GetWritePointer(1)->GetBlockIndex(), 0);
    // A second writer at 4 sees readers at 0 and 15: its room ends before reader 15.
    EXPECT_EQ(ring.GetWritableSize(1), 10);
    // Readable bytes are counted from the reader forward to the given writer: 4 - 0 = 4 for reader
    // 0, and 4 + 16 - 15 = 5 for reader 1, across the end.
    EXPECT_EQ(ring.GetReadableSize(0, 1), 4);
    EXPECT_EQ(ring.GetReadableSize(1, 1), 5);
}

TEST(DividedRingBufferTest, CreateDiscardsPendingBytesAndPointers)
{
    CDividedRingBuffer ring;
    ASSERT_EQ(ring.Create(16, 4), 1);
    ASSERT_EQ(ring.AddReadPointer(3), 1);
    std::vector<BYTE> data = Pattern(5, 1);
    ASSERT_EQ(ring.Write(data.data(), 2, FALSE, 0), 2u);  // reader 1 at 3 leaves room for 2
    // A second Create needs no FreeBuffer first. Bytes, block records and the added reader all go,
    // and one reader and one writer are left.
    ASSERT_EQ(ring.Create(32, 0), 1);
    EXPECT_EQ(ring.GetSize(), 32u);
    EXPECT_EQ(ring.GetBlockCount(), 0);
    EXPECT_EQ(ring.GetReadPointerCount(), 1);
    EXPECT_EQ(ring.GetReadableSize(0, 0), 0);
    // The new ring was made with no block records, so there is nothing to free and the result is
    // 0. FreeBuffer reports the same way when called twice.
    EXPECT_EQ(ring.FreeBlockRecords(), 0);
    EXPECT_EQ(ring.FreeBuffer(), 1);
    EXPECT_EQ(ring.FreeBuffer(), 0);
    EXPECT_EQ(ring.Write(data.data(), 1, TRUE, 0), 0u);
    // Create with no size leaves an empty ring without pointers; an oversized ring is refused.
    EXPECT_EQ(ring.Create(0, 0), 1);
    EXPECT_EQ(ring.GetReadPointerCount(), 0);
    EXPECT_EQ(ring.GetWritableSize(0), -1);
    // One more than 0x7FFFFFFF, the largest 32-bit signed value.
    EXPECT_EQ(ring.Create(0x80000000u, 0), 0);
    EXPECT_EQ(ring.GetSize(), 0u);
}

TEST(DividedRingBufferTest, BlockRecordsFillUpBeforeTheBytesDo)
{
    CDividedRingBuffer ring;
    ASSERT_EQ(ring.Create(256, 4), 1);
    std::vector<BYTE> data = Pattern(30, 2), out(64);
    EXPECT_EQ(ring.GetReadableSize(0, 0), 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(ring.Write(data.data(), 10, FALSE, 0), 10u) << i;
    EXPECT_EQ(ring.GetWritableSize(0), 0);  // three of four records used: the block ring is full
    // 225 of the 255 usable bytes are free, yet not one can be written without a free record.
    EXPECT_EQ(ring.Write(data.data(), 1, TRUE, 0), 0u);
    CDividedRingBufferDataInfo record;
    ASSERT_TRUE(ring.GetBlockRecord(2, record));
    // Records are numbered from 0, so number 2 describes the third write, bytes 20 to 29.
    EXPECT_EQ(record.m_start, 20u);
    EXPECT_EQ(record.m_length, 10u);
    EXPECT_FALSE(ring.GetBlockRecord(4, record));
    // A part of the first block keeps the reader in it; finishing it frees one record.
    ASSERT_EQ(ring.Read(out.data(), 4, FALSE, 0, 0), 4u);
    EXPECT_EQ(ring.GetReadPointer(0)->GetBlockIndex(), 0);
    // A record is released only as a whole, so the 4 bytes read so far give the writer no room.
    EXPECT_EQ(ring.GetWritableSize(0), 0);
    ASSERT_EQ(ring.Read(out.data(), 6, FALSE, 0, 0), 6u);
    EXPECT_EQ(ring.GetReadPointer(0)->GetBlockIndex(), 1);
    EXPECT_GT(ring.GetWritableSize(0), 0);
    // Reading everything reaches the block the writer fills next: nothing more is readable.
    ASSERT_EQ(ring.Read(out.data(), 20, FALSE, 0, 0), 20u);
    EXPECT_EQ(ring.GetReadPointer(0)->GetBlockIndex(), 3);
    EXPECT_EQ(ring.GetReadableSize(0, 0), 0);
}

TEST(DividedRingBufferTest, BlockThatWrapsKeepsAReaderInsideItAfterTheWrap)
{
    CDividedRingBuffer ring;
    ASSERT_EQ(ring.Create(16, 8), 1);
    std::vector<BYTE> data = Pattern(12, 4), out(16);
    // Moves both positions to 12 and uses up block 0, so that the next write is block 1 and
    // crosses the end at 16.
    ASSERT_EQ(ring.Write(data.data(), 12, FALSE, 0), 12u);
    ASSERT_EQ(ring.Read(out.data(), 12, FALSE, 0, 0), 12u);
    ASSERT_EQ(ring.Write(data.data(), 10, FALSE, 0), 10u);  // bytes 12..15 and 0..5
    ASSERT_EQ(ring.Write(data.data(), 3, FALSE, 0), 3u);
    ASSERT_EQ(ring.Read(out.data(), 6, FALSE, 0, 0), 6u);  // position 2, inside the wrapped block
    // Position 2 is below the block's start at 12, so a plain test of start against position would
    // not find the reader in its block.
    EXPECT_EQ(ring.GetReadPointer(0)->GetBlockIndex(), 1);
    ASSERT_EQ(ring.Read(out.data(), 4, FALSE, 0, 0), 4u);
    // Four more bytes bring the reader to 6, where the wrapped block ends and block 2 begins.
    EXPECT_EQ(ring.GetReadPointer(0)->GetBlockIndex(), 2);
    EXPECT_EQ(0, std::memcmp(out.data(), data.data() + 6, 4));
}

// A message of the stress test: u16 writer, u16 length, u32 sequence, then bytes derived from both.
void MakeMessage(std::vector<BYTE>& message, int writer, DWORD sequence)
{
    // The unsigned product wraps around, which is well defined, and scatters the lengths between 8
    // and 607. The reader can rebuild the same length from writer and sequence alone.
    size_t length = 8 + (sequence * 2654435761u + (DWORD)writer * 97u) % 600;
    message.resize(length);
    message[0] = (BYTE)writer;
    message[1] = 0;
    message[2] = (BYTE)length;
    message[3] = (BYTE)(length >> 8);
    // Copied bytewise, so no alignment is needed. The reader takes it out in the same way.
    std::memcpy(message.data() + 4, &sequence, 4);
    for (size_t i = 8; i < length; ++i)
        message[i] = (BYTE)(sequence + i * 31 + (DWORD)writer);
}

TEST(DividedRingBufferTest, WritersSharingOnePositionDeliverAMillionMessagesWholeAndInOrder)
{
    const int kWriters = 3;
    const DWORD kTotal = 1000000;
    // The last writer takes the remainder: 333333, 333333 and 333334.
    const DWORD kPerWriter[kWriters] = {kTotal / 3, kTotal / 3, kTotal - 2 * (kTotal / 3)};
    CDividedRingBuffer ring;
    // Much larger than the longest message of 607 bytes, so a waiting writer can always go on once
    // the reader has caught up.
    ASSERT_EQ(ring.Create(64 * 1024, 0), 1);

    std::atomic<int> writersDone{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        // w and the count are captured by value, since w changes while the thread is already
        // running. The ring and the counter are shared by reference and outlive the threads, which
        // are joined below.
        writers.emplace_back([&ring, &writersDone, w, count = kPerWriter[w]] {
            std::vector<BYTE> message;
            for (DWORD sequence = 0; sequence < count; ++sequence) {
                MakeMessage(message, w, sequence);
                // A result of 0 means that nothing was written, so the same message is simply
                // tried again. All threads use write pointer 0.
                while (ring.Write(message.data(), (DWORD)message.size(), FALSE, 0) == 0)
                    SwitchToThread();
            }
            ++writersDone;
        });
    }

    // The sequence number expected next from each writer. Messages of different writers may mix,
    // but those of one writer must arrive in order.
    DWORD next[kWriters] = {};
    DWORD received = 0, faults = 0;
    std::vector<BYTE> message(1024), expected;
    while (received < kTotal && faults == 0) {
        BYTE head[8];
        // Not partial, so the head comes whole or not at all, and no half-read head has to be kept
        // between rounds.
        if (ring.Read(head, 8, FALSE, 0, 0) == 0) {
            SwitchToThread();
            continue;
        }
        // Checked below before it is used as an index into next, and the length is checked before
        // it is used to read into the fixed buffer of 1024 bytes.
        int writer = head[0];
        size_t length = head[2] | (head[3] << 8);
        DWORD sequence = 0;
        std::memcpy(&sequence, head + 4, 4);
        // Writes are whole, so the rest of a message is there as soon as its head is.
        if (writer >= kWriters || length < 8 || length > message.size() ||
            (length > 8 && ring.Read(message.data() + 8, (DWORD)(length - 8), FALSE, 0, 0) != length - 8)) {
            ++faults;
            break;
        }
        std::memcpy(message.data(), head, 8);
        // Built again from the two numbers in the head, so the bytes of every message are compared
        // without storing what was sent.
        MakeMessage(expected, writer, sequence);
        if (sequence != next[writer] || expected.size() != length ||
            std::memcmp(expected.data(), message.data(), length) != 0)
            ++faults;
        next[writer] = sequence + 1;
        ++received;
    }
    // After a fault the rest is drained, so that no writer waits for room for ever.
    std::vector<BYTE> sink(4096);
    while (faults > 0 && writersDone < kWriters)
        if (ring.Read(sink.data(), (DWORD)sink.size(), TRUE, 0, 0) == 0)
            SwitchToThread();
    // Joined before any final check and before the ring goes out of scope, as a thread object that
    // is still joinable would end the program.
    for (auto& t : writers)
        t.join();
    EXPECT_EQ(faults, 0u);
    EXPECT_EQ(received, kTotal);
    for (int w = 0; w < kWriters; ++w)
        EXPECT_EQ(next[w], kPerWriter[w]) << w;
    // All messages have been taken out, so a leftover byte would mean that the ring counted more
    // than was written.
    EXPECT_EQ(ring.GetReadableSize(0, 0), 0);
}

}  // namespace
