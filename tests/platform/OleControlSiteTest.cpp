// The control container's pieces that need no registered control: a dialog template split
// into its window items and its controls named by class identifier (plain and extended
// templates), the event-sink table's dispatch with by-reference arguments, and calls on a
// window that hosts no control.
#include <gtest/gtest.h>

#include "platform/OleControlSite.h"
#include "platform/Wnd.h"

#include <string>
#include <vector>

namespace {

// Builds a dialog template of either form, item by item.
class TemplateBuilder
{
public:
    explicit TemplateBuilder(bool extended) : m_extended(extended)
    {
        const DWORD style = DS_SETFONT | WS_POPUP;  // a window of its own in the tests
        if (extended) {
            Word(1);
            Word(0xFFFF);
            Dword(0);  // help id
            Dword(0);  // extended style
            Dword(style);
        } else {
            Dword(style);
            Dword(0);
        }
        m_countOffset = m_bytes.size();
        Word(0);
        Word(0), Word(0), Word(200), Word(100);
        Word(0);  // menu
        Word(0);  // class
        Text(L"form");
        Word(8);
        if (extended) {
            Word(400);
            m_bytes.push_back(0);
            m_bytes.push_back(1);
        }
        Text(L"MS Shell Dlg");
    }
    // Adds an item of class name (an ordinal when name is null: 0x0082, a static).
    void Item(const wchar_t* className, WORD id, short x, short y, short cx, short cy, DWORD style)
    {
        while (m_bytes.size() % 4 != 0)
            m_bytes.push_back(0);
        if (m_extended) {
            Dword(0);
            Dword(0);
            Dword(style);
        } else {
            Dword(style);
            Dword(0);
        }
        Word((WORD)x), Word((WORD)y), Word((WORD)cx), Word((WORD)cy);
        if (m_extended)
            Dword(id);
        else
            Word(id);
        if (className != nullptr) {
            Text(className);
        } else {
            Word(0xFFFF);
            Word(0x0082);
        }
        Text(L"");
        Word(0);
        WORD count = 0;
        memcpy(&count, &m_bytes[m_countOffset], 2);
        ++count;
        memcpy(&m_bytes[m_countOffset], &count, 2);
    }
    const DLGTEMPLATE* Template() const { return reinterpret_cast<const DLGTEMPLATE*>(m_bytes.data()); }
    DWORD Size() const { return (DWORD)m_bytes.size(); }

private:
    void Word(WORD w)
    {
        m_bytes.push_back((BYTE)w);
        m_bytes.push_back((BYTE)(w >> 8));
    }
    void Dword(DWORD d)
    {
        Word((WORD)d);
        Word((WORD)(d >> 16));
    }
    void Text(const wchar_t* text)
    {
        for (; *text != 0; ++text)
            Word((WORD)*text);
        Word(0);
    }
    bool m_extended;
    size_t m_countOffset = 0;
    std::vector<BYTE> m_bytes;
};

const CLSID kSomeClass = {0xC217C47D, 0x579D, 0x48C4, {0x8D, 0x14, 0x41, 0x9B, 0x9D, 0xC2, 0x0E, 0x61}};

INT_PTR CALLBACK QuietProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

class TemplateSplit : public testing::TestWithParam<bool>
{};

TEST_P(TemplateSplit, ControlsNamedByClassIdentifierLeaveTheTemplate)
{
    TemplateBuilder builder(GetParam());
    builder.Item(nullptr, 10, 1, 2, 30, 8, WS_CHILD | WS_VISIBLE);
    builder.Item(L"{C217C47D-579D-48C4-8D14-419B9DC20E61}", 1002, 4, 12, 100, 80, WS_CHILD | WS_TABSTOP);
    builder.Item(L"Button", 11, 110, 12, 40, 14, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON);
    builder.Item(L"{not-a-class-identifier}", 12, 0, 0, 5, 5, WS_CHILD);

    std::vector<BYTE> copy;
    std::vector<OleControlTemplateItem> items;
    ASSERT_TRUE(SplitOleControlTemplate(builder.Template(), builder.Size(), copy, items));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(IsEqualCLSID(items[0].clsid, kSomeClass));
    EXPECT_EQ(items[0].id, 1002u);
    EXPECT_EQ(items[0].index, 1);
    EXPECT_EQ(items[0].dialogUnits.left, 4);
    EXPECT_EQ(items[0].dialogUnits.top, 12);
    EXPECT_EQ(items[0].dialogUnits.right, 104);
    EXPECT_EQ(items[0].dialogUnits.bottom, 92);
    EXPECT_TRUE(items[0].style & WS_TABSTOP);

    // The copy makes a window with the other items (the unknown class makes the system refuse
    // the whole window, so it is given a real class first).
    std::vector<OleControlTemplateItem> none;
    std::vector<BYTE> plain;
    TemplateBuilder windowBuilder(GetParam());
    windowBuilder.Item(nullptr, 10, 1, 2, 30, 8, WS_CHILD | WS_VISIBLE);
    windowBuilder.Item(L"{C217C47D-579D-48C4-8D14-419B9DC20E61}", 1002, 4, 12, 100, 80, WS_CHILD);
    windowBuilder.Item(L"Button", 11, 110, 12, 40, 14, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON);
    ASSERT_TRUE(SplitOleControlTemplate(windowBuilder.Template(), windowBuilder.Size(), plain, none));
    HWND window = ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr),
                                               reinterpret_cast<const DLGTEMPLATE*>(plain.data()), nullptr,
                                               &QuietProc, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(::GetDlgItem(window, 10), nullptr);
    EXPECT_NE(::GetDlgItem(window, 11), nullptr);
    EXPECT_EQ(::GetDlgItem(window, 1002), nullptr);
    ::DestroyWindow(window);
}

TEST_P(TemplateSplit, ATruncatedTemplateIsRefused)
{
    TemplateBuilder builder(GetParam());
    builder.Item(L"Button", 11, 110, 12, 40, 14, WS_CHILD);
    std::vector<BYTE> copy;
    std::vector<OleControlTemplateItem> items;
    for (DWORD size : {builder.Size() - 3, builder.Size() - 12, (DWORD)20})
        EXPECT_FALSE(SplitOleControlTemplate(builder.Template(), size, copy, items)) << size;
}

INSTANTIATE_TEST_SUITE_P(PlainAndExtended, TemplateSplit, testing::Values(false, true));

// A hosting window's table: one event with a value and a by-reference argument.
class SinkOwner : public COleEventSinkOwner
{
public:
    const OleEventSinkEntry* GetEventSinkEntries(int* count) const override
    {
        static const OleEventSinkEntry entries[] = {
            {1002, 8, {VT_BYREF | VT_I4, VT_I2}, &Handle},
            {1002, -600, {}, &HandleClick},
        };
        *count = 2;
        return entries;
    }
    static BOOL Handle(COleEventSinkOwner* owner, COleEventCall& call)
    {
        auto* self = static_cast<SinkOwner*>(owner);
        self->column = call.I2(1);
        *call.PI4(0) = 1;  // the firer reads the answer through its own variable
        return TRUE;
    }
    static BOOL HandleClick(COleEventSinkOwner* owner, COleEventCall&)
    {
        ++static_cast<SinkOwner*>(owner)->clicks;
        return TRUE;
    }
    int column = -1;
    int clicks = 0;
};

TEST(OleEventSink, ArgumentsArriveInDeclaredOrderAndByReferenceOnesReachTheFirer)
{
    SinkOwner owner;
    long result = 0;
    VARIANT args[2];  // reversed: the last argument first
    ::VariantInit(&args[0]);
    args[0].vt = VT_I4;  // converted to the declared I2
    args[0].lVal = 7;
    ::VariantInit(&args[1]);
    args[1].vt = VT_BYREF | VT_I4;
    args[1].plVal = &result;
    DISPPARAMS params = {args, nullptr, 2, 0};
    EXPECT_TRUE(owner.DispatchControlEvent(1002, 8, &params));
    EXPECT_EQ(owner.column, 7);
    EXPECT_EQ(result, 1);

    DISPPARAMS empty = {nullptr, nullptr, 0, 0};
    EXPECT_TRUE(owner.DispatchControlEvent(1002, -600, &empty));
    EXPECT_EQ(owner.clicks, 1);
}

TEST(OleEventSink, UnknownEventsAndMismatchedArgumentsAreIgnored)
{
    SinkOwner owner;
    DISPPARAMS empty = {nullptr, nullptr, 0, 0};
    EXPECT_FALSE(owner.DispatchControlEvent(1002, 99, &empty));
    EXPECT_FALSE(owner.DispatchControlEvent(1003, -600, &empty));
    EXPECT_FALSE(owner.DispatchControlEvent(1002, 8, &empty));  // too few
    VARIANT args[2];
    ::VariantInit(&args[0]);
    args[0].vt = VT_I2;
    args[0].iVal = 1;
    ::VariantInit(&args[1]);
    args[1].vt = VT_I4;  // a value where the table wants the firer's variable
    args[1].lVal = 0;
    DISPPARAMS wrong = {args, nullptr, 2, 0};
    EXPECT_FALSE(owner.DispatchControlEvent(1002, 8, &wrong));
    EXPECT_EQ(owner.column, -1);
}

TEST(OleControlCalls, AWindowWithoutAControlThrows)
{
    CWnd wnd;
    ASSERT_TRUE(
        wnd.CreateEx(0, CWnd::RegisterWndClass(0), "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    bool thrown = false;
    try {
        short value = 0;
        wnd.InvokeHelper(16, DISPATCH_METHOD, VT_I2, &value, VTS_I2, (short)0);
    } catch (COleException* e) {
        thrown = true;
        EXPECT_EQ(e->m_sc, E_NOINTERFACE);
        e->Delete();
    }
    EXPECT_TRUE(thrown);
    wnd.DestroyWindow();
}

}  // namespace
