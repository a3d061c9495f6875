// The automation interface of the registered control, called by DISPID through a container.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>

#include "TestContainer.h"
#include "controls/gridora/GridoraGuids.h"

namespace {

// Drives one control through its automation interface and checks the results, error codes and
// by-reference arguments that come back. SetUp starts OLE on the test thread and puts a new
// control into a new container, so no test sees entries or property values left by another. Tests
// then reach the control by DISPID with Call, Get and Put of the container, or through CallI4 and
// GetI4 where the answer is a number. The last tests go past the dispatch calls to the control's
// window, focus and in-place state.
class GridoraDispatch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OleInitialize(nullptr);
        container = new CTestContainer(300, 300);
        ASSERT_EQ(S_OK, container->Create(CLSID_Gridorax));
    }
    void TearDown() override
    {
        // The container is deleted while OLE is still initialised on this thread, the reverse of
        // the order in SetUp.
        delete container;
        OleUninitialize();
    }
    // Brings whatever type the member returns to a long, so tests can compare plain numbers. A
    // VARIANT_BOOL true becomes -1, which is why success is tested as -1 and not 1. The failure
    // check is an EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
    long CallI4(DISPID id, std::vector<VARIANT> args)
    {
        VARIANT r;
        EXPECT_EQ(S_OK, container->Call(id, args, &r));
        VARIANT v;
        VariantInit(&v);
        VariantChangeType(&v, &r, 0, VT_I4);
        return v.lVal;
    }
    long GetI4(DISPID id)
    {
        VARIANT r;
        EXPECT_EQ(S_OK, container->Get(id, &r));
        VARIANT v;
        VariantInit(&v);
        VariantChangeType(&v, &r, 0, VT_I4);
        return v.lVal;
    }
    CTestContainer* container = nullptr;
};

// Closes the modal About box as soon as it is activated.
HHOOK g_hook = nullptr;
// A set, so a dialog that is activated more than once still counts as one.
std::set<HWND> g_dialogsClosed;
// Runs inside the activation, before the dialog's own message loop has control. The IDOK command
// is therefore posted, not sent: the modal loop picks it up once activation is over. Other hook
// codes, negative ones included, fall through to CallNextHookEx.
LRESULT CALLBACK CloseDialogHook(int code, WPARAM wp, LPARAM lp)
{
    char name[16] = {};
    HWND wnd = reinterpret_cast<HWND>(wp);
    if (code == HCBT_ACTIVATE && GetClassNameA(wnd, name, sizeof name) && !lstrcmpA(name, "#32770")) {
        PostMessageA(wnd, WM_COMMAND, IDOK, 0);
        g_dialogsClosed.insert(wnd);
    }
    return CallNextHookEx(g_hook, code, wp, lp);
}

TEST_F(GridoraDispatch, PropertiesStartAtTheirDefaults)
{
    struct {
        DISPID id;
        long value;
    } cases[] = {
        {1, 0},
        {2, -1 /* VARIANT_TRUE */},
        {3, 60},
        {4, 0},
        {5, 0},
        {6, 0},
        {7, 0},
        {DISPID_ENABLED, -1},
        {DISPID_BORDERSTYLE, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, GetI4(c.id)) << "DISPID " << c.id;
}

TEST_F(GridoraDispatch, EveryDeclaredMemberAnswersAndRefreshIsUnknown)
{
    // Targets of the by-reference arguments below; they must outlive the calls, and their values
    // are not examined in this test.
    short a = 0, b = 0, c = 0, d = 0;
    struct Case {
        DISPID id;
        std::vector<VARIANT> args;
    };
    // The calls run in this order on one control, so later ones meet the state left by earlier
    // ones: 9 sets 16 entries, then 12 replaces them with its 256 defaults. Only S_OK is required
    // here; return values are checked in the tests below.
    const Case methods[] = {
        {8, {VI2(4), VI2(4), VI2(0)}},
        {9, {VI2(16)}},
        {10, {VI2(0)}},
        {11, {VI2(0), VI4(5)}},
        {12, {}},
        {13, {}},
        {14, {VRefI2(&a), VRefI2(&b)}},
        {15, {VI2(0), VI2(1)}},
        {16, {VI2(0)}},
        {17, {VI2(0), VI2(0), VI2(1), VI2(1)}},
        {18, {VRefI2(&a), VRefI2(&b), VRefI2(&c), VRefI2(&d)}},
        {19, {}},
        {20, {}},
        {21, {VI2(0), VI2(0)}},
        {22, {}},
        {23, {VI4(1), VI4(1)}},
        {24, {}},
        {25, {VI2(0)}},
        {26, {VI2(0), VI4(1)}},
        {27, {VI2(0), VI2(0)}},
        {28, {VI2(0), VI2(0)}},
        {29, {VI2(0)}},
        {30, {VI2(0), VI4(0xFF)}},
        {31, {VRefI2(&a), VRefI2(&b)}},
        {32, {VI2(0), VI2(1)}},
    };
    for (const Case& m : methods) {
        VARIANT r;
        EXPECT_EQ(S_OK, container->Call(m.id, m.args, &r)) << "DISPID " << m.id;
        // Member 22 hands over a GDI palette that the caller has to delete.
        if (m.id == 22 && r.vt == VT_I4 && r.lVal)
            DeleteObject(reinterpret_cast<HGDIOBJ>(static_cast<INT_PTR>(r.lVal)));
    }
    for (DISPID id = 1; id <= 7; ++id) {
        VARIANT v;
        ASSERT_EQ(S_OK, container->Get(id, &v)) << id;
        // Writing back the very variant just read shows that each property accepts the type it
        // returns.
        EXPECT_EQ(S_OK, container->Put(id, v)) << id;
    }
    for (DISPID id : {DISPID_ENABLED, DISPID_BORDERSTYLE}) {
        VARIANT v;
        ASSERT_EQ(S_OK, container->Get(id, &v)) << id;
        EXPECT_EQ(S_OK, container->Put(id, v)) << id;
    }

    g_dialogsClosed.clear();
    // The hook has to be in place before the call, since the About box is modal and the call
    // returns only after it closes. It is limited to this thread.
    g_hook = SetWindowsHookExA(WH_CBT, CloseDialogHook, nullptr, GetCurrentThreadId());
    EXPECT_EQ(S_OK, container->Call(DISPID_ABOUTBOX, {}));
    UnhookWindowsHookEx(g_hook);
    EXPECT_EQ(1u, g_dialogsClosed.size());

    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, container->Call(DISPID_REFRESH, {}));
    // 33 is one past the last method of the table. An unknown DISPID and a known one with too few
    // arguments (9 below) give different errors.
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, container->Call(33, {}));
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, container->Call(0, {}));
    EXPECT_EQ(DISP_E_BADPARAMCOUNT, container->Call(9, {}));
}

TEST_F(GridoraDispatch, NamesResolveToTablePositions)
{
    struct {
        const wchar_t* name;
        DISPID id;
    } cases[] = {
        {L"EnableInsertMode", 1},
        {L"bRestoreSelections", 6},
        {L"SetViewPort", 8},
        {L"SetSelectLine", 32},
        {L"AboutBox", DISPID_ABOUTBOX},
        {L"Enabled", DISPID_ENABLED},
        {L"BorderStyle", DISPID_BORDERSTYLE},
    };
    for (const auto& c : cases) {
        LPOLESTR name = const_cast<LPOLESTR>(c.name);
        DISPID id = 0;
        EXPECT_EQ(S_OK, container->Dispatch()->GetIDsOfNames(IID_NULL, &name, 1, 0, &id));
        EXPECT_EQ(c.id, id);
    }
    LPOLESTR refresh = const_cast<LPOLESTR>(L"Refresh");
    DISPID id = 0;
    EXPECT_EQ(DISP_E_UNKNOWNNAME, container->Dispatch()->GetIDsOfNames(IID_NULL, &refresh, 1, 0, &id));
    UINT count = 0;
    EXPECT_EQ(S_OK, container->Dispatch()->GetTypeInfoCount(&count));
    EXPECT_EQ(1u, count);
    ITypeInfo* info = nullptr;
    ASSERT_EQ(S_OK, container->Dispatch()->GetTypeInfo(0, 0, &info));
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(S_OK, info->GetTypeAttr(&attr));
    EXPECT_TRUE(IsEqualGUID(attr->guid, DIID__DGridorax));
    // The attributes belong to the type info, so they are given back before it is released.
    info->ReleaseTypeAttr(attr);
    info->Release();
}

TEST_F(GridoraDispatch, RestoreSelectionsDrivesKeepSelection)
{
    // Property 7 starts at 1, so both writes to property 6 must visibly change it: true gives 2,
    // false gives 0.
    EXPECT_EQ(S_OK, container->Put(7, VI2(1)));
    EXPECT_EQ(S_OK, container->Put(6, VBool(true)));
    EXPECT_EQ(2, GetI4(7));
    EXPECT_EQ(S_OK, container->Put(6, VBool(false)));
    EXPECT_EQ(0, GetI4(7));
}

TEST_F(GridoraDispatch, ViewPortComesBackThroughTheCallersVariables)
{
    container->Call(8, {VI2(16), VI2(8), VI2(32)});
    short columns = 0, rows = 0;
    // The third value passed to member 8 is the return value here; the first two come back through
    // the references.
    EXPECT_EQ(32, CallI4(14, {VRefI2(&columns), VRefI2(&rows)}));
    EXPECT_EQ(16, columns);
    EXPECT_EQ(8, rows);
    // A by-value argument where the caller's variable is expected is refused.
    EXPECT_EQ(DISP_E_TYPEMISMATCH, container->Call(14, {VI2(1), VI2(2)}));
}

TEST_F(GridoraDispatch, EntryValuesRoundTripAndBadIndicesAreNeutral)
{
    ASSERT_EQ(-1, CallI4(9, {VI2(16)}));
    EXPECT_EQ(16, CallI4(13, {}));
    // Members 11 and 30 write separate values of the same entry: after both writes, 10 and 29
    // still read back their own.
    container->Call(11, {VI2(3), VI4(0x7FFF)});
    container->Call(30, {VI2(3), VI4(0x00123456)});
    EXPECT_EQ(0x7FFF, CallI4(10, {VI2(3)}));
    EXPECT_EQ(0x00123456, CallI4(29, {VI2(3)}));
    // With 16 entries, index 15 is the last valid one and answers -1; index 16 answers 0.
    EXPECT_EQ(-1, CallI4(26, {VI2(15), VI4(0x55)}));
    EXPECT_EQ(0x55, CallI4(25, {VI2(15)}));
    EXPECT_EQ(0, CallI4(26, {VI2(16), VI4(1)}));
    VARIANT unsignedColour;
    VariantInit(&unsignedColour);
    unsignedColour.vt = VT_UI4;
    unsignedColour.ulVal = 0x80FFFFFFu;  // beyond the signed range: the bits are kept
    EXPECT_EQ(S_OK, container->Call(30, {VI2(2), unsignedColour}));
    EXPECT_EQ(static_cast<long>(0x80FFFFFFu), CallI4(29, {VI2(2)}));
    container->Call(11, {VI2(-1), VI4(9)});
    EXPECT_EQ(0, CallI4(10, {VI2(-1)}));
    EXPECT_EQ(0, CallI4(29, {VI2(16)}));
    // A count of 0 answers 0, and the former 16 entries are gone afterwards.
    EXPECT_EQ(0, CallI4(9, {VI2(0)}));
    EXPECT_EQ(0, CallI4(13, {}));
}

TEST_F(GridoraDispatch, CreatePaletteHandleCarriesTheDisplayColours)
{
    // Without entries there is no palette to make, and the handle is 0.
    EXPECT_EQ(0, CallI4(22, {}));
    container->Call(9, {VI2(4)});
    const COLORREF colours[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(12, 34, 56)};
    for (short i = 0; i < 4; ++i)
        container->Call(30, {VI2(i), VI4(static_cast<long>(colours[i]))});
    const long handle = CallI4(22, {});
    ASSERT_NE(0, handle);
    // The 32-bit OLE_HANDLE is sign-extended back into a GDI handle.
    HPALETTE palette = reinterpret_cast<HPALETTE>(static_cast<INT_PTR>(handle));
    EXPECT_EQ(static_cast<DWORD>(OBJ_PAL), GetObjectType(palette));
    PALETTEENTRY entries[4] = {};
    ASSERT_EQ(4u, GetPaletteEntries(palette, 0, 4, entries));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(colours[i], RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue)) << i;
    // Success also shows that the handle was still valid and the test's to delete.
    EXPECT_TRUE(DeleteObject(palette));
}

TEST_F(GridoraDispatch, SetDefaultFillsGreysInASixteenBySixteenGrid)
{
    EXPECT_EQ(-1, CallI4(12, {}));
    EXPECT_EQ(256, CallI4(13, {}));
    EXPECT_EQ(255, GetI4(3));
    short columns = 0, rows = 0;
    EXPECT_EQ(0, CallI4(14, {VRefI2(&columns), VRefI2(&rows)}));
    EXPECT_EQ(16, columns);
    EXPECT_EQ(16, rows);
    // Steps of 17 walk the diagonal of the grid, 16 samples from entry 0 to entry 255.
    for (short i = 0; i < 256; i += 17) {
        const long v = CallI4(10, {VI2(i)});
        EXPECT_EQ(v, CallI4(29, {VI2(i)}));
        // A grey has three equal bytes, so it is a multiple of 0x010101: 0x111111 is 17 times
        // that. The quotient limit below rules out multiples such as 0x01010100, which is 256
        // times it.
        EXPECT_EQ(0, v % 0x010101);
        EXPECT_LT(v / 0x010101, 256);
    }
}

TEST_F(GridoraDispatch, AClickActivatesTheControlAndTheFocusIsDrawn)
{
    HWND wnd = container->ControlWindow();
    ASSERT_NE(nullptr, wnd);
    EXPECT_TRUE(container->Site()->inPlaceActive);
    EXPECT_FALSE(container->Site()->uiActive);
    ASSERT_TRUE(container->Render());
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    int changed = 0;
    for (int x = 2; x < 12; ++x)
        changed += container->Pixel(x, 1) != face;
    EXPECT_EQ(0, changed);

    EXPECT_EQ(MA_ACTIVATE, SendMessageA(wnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(container->Host()),
                                        MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)));
    EXPECT_TRUE(container->Site()->uiActive);
    EXPECT_EQ(wnd, GetFocus());
    // The dotted focus rectangle one pixel inside the client area.
    ASSERT_TRUE(container->Render());
    // Adds to the count that was 0 before the click. A dotted line leaves some pixels in the face
    // colour, so any change at all is enough.
    for (int x = 2; x < 12; ++x)
        changed += container->Pixel(x, 1) != face;
    EXPECT_GT(changed, 0);
}

TEST_F(GridoraDispatch, ControlIsActiveInPlaceInItsOwnWindow)
{
    HWND wnd = container->ControlWindow();
    ASSERT_NE(nullptr, wnd);
    EXPECT_EQ(container->Host(), GetParent(wnd));
    RECT r;
    GetClientRect(wnd, &r);
    EXPECT_EQ(300, r.right);
    EXPECT_EQ(300, r.bottom);
    EXPECT_EQ(DLGC_WANTALLKEYS, SendMessageA(wnd, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);
    DWORD misc = 0;
    container->OleObject()->GetMiscStatus(DVASPECT_CONTENT, &misc);
    EXPECT_EQ(0x20191u, misc);
    IOleInPlaceObject* inPlace = nullptr;
    ASSERT_EQ(S_OK, container->OleObject()->QueryInterface(IID_IOleInPlaceObject,
                                                           reinterpret_cast<void**>(&inPlace)));
    // Deactivating destroys the control's window, so the handle taken at the start is dead and the
    // container reports none.
    EXPECT_EQ(S_OK, inPlace->InPlaceDeactivate());
    inPlace->Release();
    EXPECT_FALSE(IsWindow(wnd));
    EXPECT_EQ(nullptr, container->ControlWindow());
}

}  // namespace
