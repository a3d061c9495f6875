/*
 * Exercises the arrays, lists, maps and rectangles of the platform layer through their public
 * calls. The array tests cover what new elements contain, whether elements survive a move to new
 * storage, and how bad indexes are refused. The list and map tests build a small container step by
 * step and walk it with a POSITION, which becomes null at the end. Steps within a test build on
 * each other, so the expected values depend on their order.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "platform/Platform.h"
#include "ThrownException.h"

namespace {
struct Record {
    char kind;  // followed by padding bytes
    int value;
    short extra;
};

// The defaults differ from zero, so an element that was merely zeroed would be noticed.
struct Named {
    CString name = "unnamed";
    int uses = 3;
};

// A record that holds containers, stored by value in a growable array.
struct Frame {
    CStringList layers;
    CMapStringToString settings;
    CUIntArray cells;
};

// Looks at raw bytes, so padding that a comparison of members would skip is checked too.
bool AllZero(const void* p, size_t n)
{
    const BYTE* b = static_cast<const BYTE*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i] != 0)
            return false;
    return true;
}
}  // namespace

TEST(Array, GrowingPlainRecordsGivesZeroBytesIncludingPadding)
{
    CArray<Record> records;
    records.SetSize(2);
    std::memset(records.GetData(), 0xAB, 2 * sizeof(Record));
    // Only element 0 remains in use and keeps its 0xAB bytes, which is why the loop below starts
    // at 1.
    records.SetSize(1);
    records.SetSize(64);  // may reuse the dirtied storage
    for (INT_PTR i = 1; i < records.GetSize(); ++i)
        ASSERT_TRUE(AllZero(&records[i], sizeof(Record))) << "element " << i;
    // Writing index 100 of 64 elements grows the array to 101; 99 is the last element of the gap
    // that must be zeroed.
    records.SetAtGrow(100, Record{'x', 1, 2});
    EXPECT_TRUE(AllZero(&records[99], sizeof(Record)));
    EXPECT_EQ(records.GetSize(), 101);
}

TEST(Array, GrowingClassElementsDefaultConstructsThem)
{
    CArray<Named> names;
    names.SetSize(3);
    EXPECT_EQ(names[2].name, "unnamed");
    EXPECT_EQ(names[2].uses, 3);
}

TEST(Array, RecordsHoldingContainersSurviveGrowth)
{
    CArray<Frame> frames;
    frames.SetSize(1);
    frames[0].layers.AddTail("base");
    frames[0].settings["speed"] = "4";
    frames[0].cells.Add(9);
    frames.SetSize(200);  // moves the first record to new storage
    EXPECT_EQ(frames[0].layers.GetHead(), "base");
    CString speed;
    EXPECT_TRUE(frames[0].settings.Lookup("speed", speed));
    EXPECT_EQ(speed, "4");
    EXPECT_EQ(frames[0].cells[0], 9u);
    EXPECT_TRUE(frames[199].layers.IsEmpty());
    frames.RemoveAt(0);
    EXPECT_EQ(frames.GetSize(), 199);
}

TEST(Array, BadIndexThrowsInvalidArgument)
{
    CDWordArray a;
    a.Add(1);
    a.Add(2);
    // The const reference selects the const operator[], which must check its index as well.
    const CDWordArray& ca = a;
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.GetAt(2); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.ElementAt(-1); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { (void)ca[5]; }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.SetAt(2, 9); }));
    // The start index is valid, but two elements from index 1 reach past the end.
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.RemoveAt(1, 2); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.InsertAt(-1, (DWORD)0); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.SetSize(-1); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.SetAtGrow(-1, 0); }));
    // None of the refused calls may have changed the length.
    EXPECT_EQ(a.GetSize(), 2);
}

TEST(Array, InsertRemoveAppendCopy)
{
    CStringArray a;
    EXPECT_EQ(a.Add("b"), 0);
    a.InsertAt(0, "a");
    // An index equal to the size is allowed and appends: a, b becomes a, b, c, c, and the next
    // line drops the last c.
    a.InsertAt(2, "c", 2);
    a.RemoveAt(3);
    ASSERT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a[0] + a[1] + a[2], "abc");
    CStringArray b;
    b.Copy(a);
    // Append returns the index of the first element it added, here the old size 3.
    EXPECT_EQ(b.Append(a), 3);
    // Puts all three elements in at index 1: 6 + 3 = 9, in the order a, a, b, c, b, c, a, b, c.
    b.InsertAt(1, &a);
    EXPECT_EQ(b.GetSize(), 9);
    EXPECT_EQ(b[1] + b[2] + b[3] + b[4], "abcb");
    a.InsertAt(5, "z");  // past the end: grows with empty strings first
    EXPECT_EQ(a.GetSize(), 6);
    EXPECT_EQ(a[5], "z");
    EXPECT_TRUE(a[3].IsEmpty() && a[4].IsEmpty());
}

TEST(List, OrderPositionsAndRemoval)
{
    CStringList list;
    list.AddTail("b");
    list.AddHead("a");
    // Despite its name, c is the position of "d"; "c" goes before it and "e" after it. It stays
    // usable across both insertions.
    POSITION c = list.AddTail("d");
    list.InsertBefore(c, "c");
    list.InsertAfter(c, "e");
    CString joined;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        joined += list.GetNext(pos);
    EXPECT_EQ(joined, "abcde");
    EXPECT_EQ(list.GetAt(list.FindIndex(2)), "c");
    // Indexes start at 0, so 5 is one past the last of five elements.
    EXPECT_EQ(list.FindIndex(5), nullptr);
    POSITION d = list.Find("d");
    ASSERT_NE(d, nullptr);
    list.RemoveAt(d);
    EXPECT_EQ(list.Find("d"), nullptr);
    EXPECT_EQ(list.RemoveHead(), "a");
    EXPECT_EQ(list.RemoveTail(), "e");
    EXPECT_EQ(list.GetCount(), 2);
    joined.Empty();
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        joined += list.GetPrev(pos);
    EXPECT_EQ(joined, "cb");
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.GetHead(); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.RemoveTail(); }));
}

TEST(Map, LookupSetRemoveAndIterate)
{
    CMapStringToString map;
    map.SetAt("Width", "10");
    map["Height"] = "20";
    // Setting an existing key replaces its value, so the count stays at 2.
    map.SetAt("Width", "11");
    CString value;
    ASSERT_TRUE(map.Lookup("Width", value));
    EXPECT_EQ(value, "11");
    EXPECT_FALSE(map.Lookup("width", value));  // keys compare exactly
    EXPECT_EQ(map.GetCount(), 2);
    EXPECT_TRUE(map.RemoveKey("Height"));
    EXPECT_FALSE(map.RemoveKey("Height"));

    CMapWordToPtr numbers;
    for (WORD i = 0; i < 500; ++i)
        numbers[i] = reinterpret_cast<void*>((UINT_PTR)i + 1);
    EXPECT_EQ(numbers.GetCount(), 500);
    UINT_PTR sum = 0;
    INT_PTR visited = 0;
    POSITION pos = numbers.GetStartPosition();
    while (pos != nullptr) {
        WORD key;
        void* p;
        numbers.GetNextAssoc(pos, key, p);
        EXPECT_EQ(reinterpret_cast<UINT_PTR>(p), (UINT_PTR)key + 1);
        sum += key;
        ++visited;
    }
    EXPECT_EQ(visited, 500);
    // No order of visits is assumed. The count and the sum 0 + ... + 499 = 124750 together show up
    // a key that was skipped or visited twice.
    EXPECT_EQ(sum, 499u * 500u / 2u);
}

TEST(Geometry, NormalizeIntersectUnion)
{
    CRect r(10, 20, 0, 5);
    r.NormalizeRect();
    EXPECT_EQ(r, CRect(0, 5, 10, 20));
    CRect both;
    EXPECT_TRUE(both.IntersectRect(r, CRect(5, 0, 30, 10)));
    EXPECT_EQ(both, CRect(5, 5, 10, 10));
    EXPECT_FALSE(both.IntersectRect(r, CRect(50, 50, 60, 60)));
    EXPECT_TRUE(both.IsRectEmpty());
    CRect all = r | CRect(20, 20, 30, 30);
    EXPECT_EQ(all, CRect(0, 5, 30, 30));
    // (0, 5, 30, 30) shrinks to (1, 7, 29, 28) and then moves to (2, 8, 30, 29), which is 28 by
    // 21.
    all.DeflateRect(1, 2);
    all.OffsetRect(CPoint(1, 1));
    EXPECT_EQ(all.TopLeft(), CPoint(2, 8));
    EXPECT_EQ(all.Size(), CSize(28, 21));
    EXPECT_TRUE(all.PtInRect(CPoint(2, 8)));
    // The right and bottom edges do not belong to the rectangle, but the left and top ones do.
    EXPECT_FALSE(all.PtInRect(all.BottomRight()));
}
