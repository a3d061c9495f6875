// Events of the control reaching a container's sink, by value and by reference.
#include <gtest/gtest.h>
#include <windows.h>

#include "TestContainer.h"
#include "controls/gridora/GridoraCtrl.h"
#include "controls/gridora/GridoraGuids.h"

namespace {

// Each test body owns its container, so the container and the control in it are gone before
// TearDown uninitializes OLE.
class GridoraEvents : public ::testing::Test
{
protected:
    void SetUp() override { OleInitialize(nullptr); }
    void TearDown() override { OleUninitialize(); }
};

// The control is made from its CLSID here, so the test has no CGridoraCtrl pointer and can reach
// it only through its window and the sink.
TEST_F(GridoraEvents, StockMouseEventsReachTheSinkOfTheRegisteredControl)
{
    CTestContainer container(200, 200);
    ASSERT_EQ(S_OK, container.Create(CLSID_Gridorax));
    ASSERT_NE(nullptr, container.Sink());
    HWND wnd = container.ControlWindow();
    ASSERT_NE(nullptr, wnd);
    SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20));
    SendMessageA(wnd, WM_LBUTTONUP, 0, MAKELPARAM(11, 21));
    const auto& events = container.Sink()->events;
    // The press gives one event and the release two, with MOUSEUP ahead of CLICK. The sizes are
    // asserted before indexing, since a short vector would otherwise be read past its end.
    ASSERT_EQ(3u, events.size());
    EXPECT_EQ(DISPID_MOUSEDOWN, events[0].id);
    ASSERT_EQ(4u, events[0].args.size());
    EXPECT_EQ(1, events[0].args[0].iVal);  // left button
    EXPECT_EQ(10, events[0].args[2].lVal);
    EXPECT_EQ(20, events[0].args[3].lVal);
    EXPECT_EQ(DISPID_MOUSEUP, events[1].id);
    EXPECT_EQ(11, events[1].args[2].lVal);
    EXPECT_EQ(DISPID_CLICK, events[2].id);
}

TEST_F(GridoraEvents, KeyCodeIsLentByReferenceAndTheSinkMaySeeIt)
{
    CTestContainer container(200, 200);
    ASSERT_EQ(S_OK, container.Create(CLSID_Gridorax));
    short seen = 0;
    // DISPPARAMS holds arguments last first, so index 1 of the two KeyDown arguments is the first
    // one, the key code. The handler copies the value because the reference is lent only for the
    // call.
    container.Sink()->handler = [&](DISPID id, DISPPARAMS* p) {
        if (id == DISPID_KEYDOWN && p->rgvarg[1].vt == (VT_BYREF | VT_I2))
            seen = *p->rgvarg[1].piVal;
    };
    SendMessageA(container.ControlWindow(), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(1, container.Sink()->Count(DISPID_KEYDOWN));
    EXPECT_EQ(VK_RIGHT, seen);
}

// The addresses given to FirePrePaste must arrive unchanged: that is what lets a host write 0
// through the first argument and have the caller find it in its own result.
TEST_F(GridoraEvents, PrePasteHandsTheSinkTheFirersOwnVariables)
{
    CGridoraCtrl* control = new CGridoraCtrl;
    CTestContainer container(200, 200);
    ASSERT_EQ(S_OK, container.Attach(static_cast<IDispatch*>(control)));
    control->Release();
    ASSERT_NE(nullptr, container.Sink());

    int result = 1;
    int block[8] = {4, 0, 2, 1, 0, 0, 0x7FFF, 0x001F};
    int* seenResult = nullptr;
    int* seenBlock = nullptr;
    container.Sink()->handler = [&](DISPID id, DISPPARAMS* p) {
        // Index 4 exists only in an event with at least five arguments, so other events must leave
        // before the reads below.
        if (id != 8)
            return;
        // Arguments arrive last first: bDrop, ole, y, x, pResult.
        seenResult = reinterpret_cast<int*>(p->rgvarg[4].plVal);
        // The variant carries a long pointer; int and long are both 32 bits on Windows, and only
        // the address is compared.
        seenBlock = reinterpret_cast<int*>(p->rgvarg[1].plVal);
        *seenResult = 0;  // the host vetoes
    };
    control->FirePrePaste(&result, 3, 4, block, 1);
    EXPECT_EQ(&result, seenResult);
    EXPECT_EQ(block, seenBlock);
    EXPECT_EQ(0, result);
    // Recorded arguments are in declared order, the reverse of rgvarg: args[0] is pResult, which
    // the handler saw at index 4, and args[4] is bDrop.
    const RecordedEvent& e = container.Sink()->events.back();
    ASSERT_EQ(5u, e.args.size());
    EXPECT_EQ(VT_BYREF | VT_I4, e.args[0].vt);
    EXPECT_EQ(3, e.args[1].iVal);
    EXPECT_EQ(4, e.args[2].iVal);
    EXPECT_EQ(1, e.args[4].lVal);
}

TEST_F(GridoraEvents, CustomEventsCarryTheirDispidsAndArguments)
{
    CGridoraCtrl* control = new CGridoraCtrl;
    CTestContainer container(200, 200);
    ASSERT_EQ(S_OK, container.Attach(static_cast<IDispatch*>(control)));
    // The container's reference keeps the control alive from here on, so the raw pointer is good
    // only while the container exists.
    control->Release();
    long mapping[3] = {2, 0, 1};
    int result = 1;
    control->FireCopied(1, 2, 3, 4);
    control->FirePasted(5, 6);
    control->FireThumbMove(3, 7);
    control->FireClickPalette(9);
    control->FireMoved(mapping);
    control->FireDblClickSelections();
    control->FirePreMove(&result, mapping);
    const auto& ev = container.Sink()->events;
    ASSERT_EQ(7u, ev.size());
    // In firing order. 5 is not fired in this test, and 8 has its own test above.
    const DISPID ids[7] = {1, 2, 3, 4, 6, 7, 9};
    const size_t counts[7] = {4, 2, 2, 1, 1, 0, 2};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(ids[i], ev[i].id);
        EXPECT_EQ(counts[i], ev[i].args.size()) << i;
    }
    EXPECT_EQ(4, ev[0].args[3].iVal);
    // Pointer equality shows that the array is passed by address and not copied. It is the second
    // argument of FirePreMove, hence args[1] below.
    EXPECT_EQ(mapping, ev[4].args[0].plVal);
    EXPECT_EQ(mapping, ev[6].args[1].plVal);

    // Frozen events are not delivered.
    IOleControl* ole = nullptr;
    ASSERT_EQ(S_OK, container.Dispatch()->QueryInterface(IID_IOleControl, reinterpret_cast<void**>(&ole)));
    ole->FreezeEvents(TRUE);
    control->FirePasted(1, 1);
    ole->FreezeEvents(FALSE);
    ole->Release();
    // Still seven after events are unfrozen: the one fired in between was dropped, not queued for
    // later delivery.
    EXPECT_EQ(7u, container.Sink()->events.size());
}

}  // namespace
