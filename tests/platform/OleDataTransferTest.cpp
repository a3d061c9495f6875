// Tests of the OLE data source and data object on the real clipboard of Wine.
#include <gtest/gtest.h>

#include "platform/OleDataObject.h"
#include "platform/OleDataSource.h"

#include <cstring>
#include <string>

namespace {
// Runs COleDataSource, COleDataObject and COleDropTarget against real OLE calls, carrying a short
// text in a registered clipboard format. BlockOf packs the text into a global block, a source
// caches the block, and TextOf reads back what a data object or a drop delivers. The fixture
// starts OLE before each test, because clipboard, dragging and drop registration all need it. The
// drop target tests call the IDropTarget methods directly, so they need no mouse.
HGLOBAL BlockOf(const std::string& text)
{
    // One byte more than the text, for the closing NUL that TextOf relies on: "hello" takes 6
    // bytes. OLE and the clipboard expect such blocks to be moveable.
    HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
    std::memcpy(GlobalLock(global), text.c_str(), text.size() + 1);
    GlobalUnlock(global);
    return global;
}

// Copies up to the first NUL and leaves the block to the caller, who still has to free it. The
// block must not be null.
std::string TextOf(HGLOBAL global)
{
    std::string text(static_cast<const char*>(GlobalLock(global)));
    GlobalUnlock(global);
    return text;
}

// Registering the same name again returns the same number, so every call yields one and the same
// format.
CLIPFORMAT TestFormat() { return static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Tessarin.TestText")); }

// A source that tells when it is destroyed.
class WatchedSource : public COleDataSource
{
public:
    // The flag must outlive the source, since the destructor writes through this pointer.
    explicit WatchedSource(bool* destroyed) : m_destroyed(destroyed) {}
    ~WatchedSource() override { *m_destroyed = true; }

private:
    bool* m_destroyed;
};

class OleDataTransfer : public testing::Test
{
protected:
    // OleInitialize returns S_FALSE when the thread already has OLE running; SUCCEEDED accepts
    // that as well as S_OK.
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
};
}  // namespace

TEST_F(OleDataTransfer, DataObjectGetsACopyOfTheCachedBlock)
{
    COleDataSource source;
    HGLOBAL block = BlockOf("hello");
    source.CacheGlobalData(TestFormat(), block);
    COleDataObject data;
    data.Attach(source.GetDataObject(), false);
    EXPECT_TRUE(data.IsDataAvailable(TestFormat()));
    EXPECT_FALSE(data.IsDataAvailable(CF_DIB));
    // The data object hands out a new block that the caller frees, while the cached one stays with
    // the source.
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
    // Detaching passes ownership back to the test, which therefore frees the block itself. A
    // second detach no longer finds it and returns false.
    EXPECT_TRUE(source.DetachGlobal(block));
    EXPECT_FALSE(source.HasFormat(TestFormat()));
    EXPECT_FALSE(source.DetachGlobal(block));
    EXPECT_EQ("mine", TextOf(block));  // still valid: the caller owns it now
    GlobalFree(block);
}

TEST_F(OleDataTransfer, ClipboardOwnsTheSourceUntilReplaced)
{
    bool firstGone = false, secondGone = false;
    // Created with new and not deleted here: once on the clipboard, the source lives until OLE
    // lets go of it.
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
    // Let go before the clipboard is replaced, so that this object holds no reference that could
    // keep the first source alive.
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
    // No mouse button is held, so the drag ends without a drop and reports no effect.
    DWORD effect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), effect);
    EXPECT_TRUE(source.HasFormat(TestFormat()));
}

// ------------------------------------------------------------------------------------
// Drop target

#include "platform/OleDropTarget.h"
#include "platform/Wnd.h"

namespace {
// Accepts copies of the test format and keeps what it was given.
class RecordingTarget : public COleDropTarget
{
public:
    // Offers both effects at once, which leaves it to the base class to settle on one.
    DWORD OnDragEnter(CWnd*, COleDataObject* data, DWORD, CPoint point) override
    {
        entered = true;
        lastPoint = point;
        return data->IsDataAvailable(TestFormat()) ? DROPEFFECT_COPY | DROPEFFECT_MOVE : DROPEFFECT_NONE;
    }
    // Ctrl asks for a copy, anything else for a move, whether or not the source allows it.
    DWORD OnDragOver(CWnd*, COleDataObject* data, DWORD keys, CPoint) override
    {
        if (!data->IsDataAvailable(TestFormat()))
            return DROPEFFECT_NONE;
        return (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    }
    void OnDragLeave(CWnd*) override { left = true; }
    BOOL OnDrop(CWnd*, COleDataObject* data, DWORD effect, CPoint) override
    {
        // The block belongs to this method, so it is freed once its text has been copied out.
        HGLOBAL got = data->GetGlobalData(TestFormat());
        if (!got)
            return FALSE;
        dropped = TextOf(got);
        droppedEffect = effect;
        GlobalFree(got);
        return TRUE;
    }
    bool entered = false, left = false;
    CPoint lastPoint;
    std::string dropped;
    DWORD droppedEffect = 0;
};
}  // namespace

TEST_F(OleDataTransfer, DropTargetHandsTheDragToItsOverridables)
{
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 120, 50, 50, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    RecordingTarget target;
    ASSERT_TRUE(target.RegisterWindow(window));
    // OLE refuses a second registration, which proves that RegisterWindow really registered the
    // window.
    EXPECT_EQ(DRAGDROP_E_ALREADYREGISTERED, RegisterDragDrop(window, &target));

    COleDataSource source;
    source.CacheGlobalData(TestFormat(), BlockOf("dropped"));
    // Goes through the COM interface, the way OLE itself would call the target.
    IDropTarget* com = &target;
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    POINTL screen = {110, 130};
    ASSERT_EQ(S_OK, com->DragEnter(source.GetDataObject(), MK_LBUTTON, screen, &effect));
    EXPECT_TRUE(target.entered);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE), effect);  // move wins when both are offered
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    // The target gets client coordinates: with the client area starting at x = 100, screen x 110
    // arrives as 10.
    EXPECT_EQ(110 - origin.x, target.lastPoint.x);

    // The effect goes in as what the source allows and comes out as the choice, so it is set anew
    // before each call. Without Ctrl the target wants a move, which shares nothing with copy, and
    // the result is none.
    effect = DROPEFFECT_COPY;  // the source allows copy only
    ASSERT_EQ(S_OK, com->DragOver(MK_LBUTTON, screen, &effect));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), effect);
    effect = DROPEFFECT_COPY;
    ASSERT_EQ(S_OK, com->DragOver(MK_LBUTTON | MK_CONTROL, screen, &effect));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), effect);

    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    // Ctrl makes OnDragOver answer copy; both OnDrop and the caller must see that single effect,
    // not the pair that went in.
    ASSERT_EQ(S_OK, com->Drop(source.GetDataObject(), MK_CONTROL, screen, &effect));
    EXPECT_EQ("dropped", target.dropped);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), target.droppedEffect);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), effect);

    COleDataSource other;  // data the target does not take
    // The content need not be a real bitmap, because the target only asks which formats are
    // offered.
    other.CacheGlobalData(CF_DIB, BlockOf("x"));
    effect = DROPEFFECT_COPY;
    ASSERT_EQ(S_OK, com->DragEnter(other.GetDataObject(), 0, screen, &effect));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), effect);
    ASSERT_EQ(S_OK, com->DragLeave());
    EXPECT_TRUE(target.left);

    target.Revoke();
    // Registering succeeds only if Revoke has freed the window. This registration is then taken
    // back before the window is destroyed.
    EXPECT_EQ(S_OK, RegisterDragDrop(window, &target));
    RevokeDragDrop(window);
    DestroyWindow(window);
}

TEST_F(OleDataTransfer, DropTargetRegistersAWindowObject)
{
    struct WindowTarget : COleDropTarget {
        DWORD OnDragEnter(CWnd* window, COleDataObject*, DWORD, CPoint) override
        {
            // Keeps the window it is handed, to show that the target passes on the very CWnd it
            // was registered with.
            seen = window;
            return DROPEFFECT_COPY;
        }
        CWnd* seen = nullptr;
    } target;
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "drop", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr));
    EXPECT_FALSE(target.Register(nullptr));
    ASSERT_TRUE(target.Register(&window));
    EXPECT_EQ(window.GetSafeHwnd(), target.GetWindow());

    COleDataSource source;
    source.CacheGlobalData(TestFormat(), BlockOf("w"));
    DWORD effect = DROPEFFECT_COPY;
    POINTL screen = {5, 5};
    ASSERT_EQ(S_OK,
              static_cast<IDropTarget*>(&target)->DragEnter(source.GetDataObject(), 0, screen, &effect));
    EXPECT_EQ(&window, target.seen);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), effect);
    // Ends the drag begun above before the target is revoked.
    static_cast<IDropTarget*>(&target)->DragLeave();
    target.Revoke();
    window.DestroyWindow();
}
