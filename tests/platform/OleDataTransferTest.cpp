// Tests of the OLE data source and data object on the real clipboard of Wine.
#include <gtest/gtest.h>

#include "platform/OleDataObject.h"
#include "platform/OleDataSource.h"

#include <cstring>
#include <string>

namespace
{
HGLOBAL BlockOf(const std::string& text)
{
    HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
    std::memcpy(GlobalLock(global), text.c_str(), text.size() + 1);
    GlobalUnlock(global);
    return global;
}

std::string TextOf(HGLOBAL global)
{
    std::string text(static_cast<const char*>(GlobalLock(global)));
    GlobalUnlock(global);
    return text;
}

CLIPFORMAT TestFormat()
{
    return static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Tessarin.TestText"));
}

// A source that tells when it is destroyed.
class WatchedSource : public COleDataSource
{
public:
    explicit WatchedSource(bool* destroyed) : m_destroyed(destroyed) {}
    ~WatchedSource() override { *m_destroyed = true; }

private:
    bool* m_destroyed;
};

class OleDataTransfer : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
};
} // namespace

TEST_F(OleDataTransfer, DataObjectGetsACopyOfTheCachedBlock)
{
    COleDataSource source;
    HGLOBAL block = BlockOf("hello");
    source.CacheGlobalData(TestFormat(), block);
    COleDataObject data;
    data.Attach(source.GetDataObject(), false);
    EXPECT_TRUE(data.IsDataAvailable(TestFormat()));
    EXPECT_FALSE(data.IsDataAvailable(CF_DIB));
    HGLOBAL copy = data.GetGlobalData(TestFormat());
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(block, copy);
    EXPECT_EQ("hello", TextOf(copy));
    GlobalFree(copy);
    EXPECT_EQ(nullptr, data.GetGlobalData(CF_DIB));
    data.Release();
}

TEST_F(OleDataTransfer, DetachedBlockIsNoLongerOffered)
{
    COleDataSource source;
    HGLOBAL block = BlockOf("mine");
    source.CacheGlobalData(TestFormat(), block);
    EXPECT_TRUE(source.DetachGlobal(block));
    EXPECT_FALSE(source.HasFormat(TestFormat()));
    EXPECT_FALSE(source.DetachGlobal(block));
    EXPECT_EQ("mine", TextOf(block));  // still valid: the caller owns it now
    GlobalFree(block);
}

TEST_F(OleDataTransfer, ClipboardOwnsTheSourceUntilReplaced)
{
    bool firstGone = false, secondGone = false;
    auto* first = new WatchedSource(&firstGone);
    first->CacheGlobalData(TestFormat(), BlockOf("one"));
    ASSERT_TRUE(first->SetClipboard());
    EXPECT_FALSE(firstGone);

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    HGLOBAL got = data.GetGlobalData(TestFormat());
    ASSERT_NE(nullptr, got);
    EXPECT_EQ("one", TextOf(got));
    GlobalFree(got);
    data.Release();

    auto* second = new WatchedSource(&secondGone);
    second->CacheGlobalData(TestFormat(), BlockOf("two"));
    ASSERT_TRUE(second->SetClipboard());
    EXPECT_TRUE(firstGone);

    // Flushed, the data stays on the clipboard after its source is gone.
    COleDataSource::FlushClipboard();
    EXPECT_TRUE(secondGone);
    ASSERT_TRUE(data.AttachClipboard());
    got = data.GetGlobalData(TestFormat());
    ASSERT_NE(nullptr, got);
    EXPECT_EQ("two", TextOf(got));
    GlobalFree(got);
}

TEST_F(OleDataTransfer, DragWithoutButtonsEndsAndLeavesTheSourceToItsCreator)
{
    COleDataSource source;
    source.CacheGlobalData(TestFormat(), BlockOf("drag"));
    DWORD effect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), effect);
    EXPECT_TRUE(source.HasFormat(TestFormat()));
}
