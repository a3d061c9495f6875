// The path box control's persistent state (stream and property bag) and its property page.
#include <gtest/gtest.h>
#include <windows.h>
#include <ole2.h>
#include <olectl.h>

#include <vector>

#include "controls/wayfield/WayfieldCtrl.h"
#include "controls/wayfield/WayfieldPropPage.h"
#include "controls/wayfield/WayfieldResource.h"
#include "support/ByteBuilding.h"
#include "support/MessagePump.h"
#include "support/PersistStubs.h"

namespace {

// Writes a 32-bit character count and then the characters without a closing zero, so "Go" becomes
// the count 2 followed by two bytes. An empty text is just a zero count.
void PutText(std::vector<BYTE>& b, const char* text)
{
    PutU32(b, static_cast<DWORD>(strlen(text)));
    b.insert(b.end(), text, text + strlen(text));
}

// A version 1.0 state in the stream form.
std::vector<BYTE> Fixture(DWORD version = 0x00010000)
{
    // The fields have no names or tags in the stream, so the order of these calls is the format
    // itself. The damaged-stream test also relies on it, because it patches bytes by offset.
    std::vector<BYTE> b;
    PutU32(b, version);
    PutU32(b, 2000);  // extent
    PutU32(b, 500);
    PutU32(b, 0x40);  // stock mask: Enabled
    // The value of the one stock property named by the mask, stored as a single byte. It puts the
    // style at offset 17 and the button text's count at offset 21.
    b.push_back(1);
    // 0x43 is 0x40 (CBS_AUTOHSCROLL) plus 3 (CBS_DROPDOWNLIST).
    PutU32(b, 0x43);  // dwStyle: drop-down list, auto-scroll
    PutText(b, "Go");
    PutU16(b, 30);  // nButtonWidth
    PutU16(b, 2);   // nMode
    PutText(b, "zcg");
    b.push_back(0);  // bRelative
    b.push_back(0);  // bAcceptDropFile
    PutText(b, "Characters|*.zcg||");
    PutText(b, "C:\\data");
    PutText(b, "C:\\data\\one.zcg");
    return b;
}

// COM is started and stopped around each test on the test's own thread. The tests release the
// control before they return, so nothing of it outlives OleUninitialize.
class WayfieldState : public ::testing::Test
{
protected:
    void SetUp() override { OleInitialize(nullptr); }
    void TearDown() override { OleUninitialize(); }
};

TEST_F(WayfieldState, StreamLoadsEveryMemberAndSavesTheSameBytes)
{
    // The control is reference counted: it is created with one reference and given up with
    // Release, not with delete.
    CWayfieldCtrl* control = new CWayfieldCtrl;
    const std::vector<BYTE> bytes = Fixture();
    CCheckedStream in(bytes);
    // Load also has a property bag form, so the cast selects the stream one.
    ASSERT_EQ(S_OK, control->Load(static_cast<IStream*>(&in)));
    EXPECT_FALSE(in.pastEnd);
    EXPECT_EQ(0x43, control->GetStyle());
    EXPECT_STREQ("Go", control->GetButtonText());
    EXPECT_EQ(30, control->GetButtonWidth());
    EXPECT_EQ(2, control->GetMode());
    EXPECT_STREQ("zcg", control->GetExt());
    EXPECT_FALSE(control->GetRelative());
    EXPECT_FALSE(control->GetAcceptDropFile());
    EXPECT_STREQ("Characters|*.zcg||", control->GetFilter());
    EXPECT_STREQ("C:\\data", control->GetDir());
    EXPECT_STREQ("C:\\data\\one.zcg", control->GetPath());

    IStream* out = nullptr;
    // TRUE lets the stream free its memory block on the final Release, so the block needs no
    // cleanup here.
    CreateStreamOnHGlobal(nullptr, TRUE, &out);
    ASSERT_EQ(S_OK, control->Save(out, TRUE));
    STATSTG stat = {};
    // STATFLAG_NONAME leaves the name out of the result; otherwise the caller would have to free
    // that string.
    out->Stat(&stat, STATFLAG_NONAME);
    std::vector<BYTE> saved(static_cast<size_t>(stat.cbSize.QuadPart));
    LARGE_INTEGER zero = {};
    // Save leaves the position behind the last byte written, so the stream must be rewound or Read
    // would return nothing.
    out->Seek(zero, STREAM_SEEK_SET, nullptr);
    ULONG read = 0;
    out->Read(saved.data(), static_cast<ULONG>(saved.size()), &read);
    out->Release();
    // Comparing whole buffers also covers the version, the extent and the Enabled value, which the
    // getters above do not check.
    EXPECT_EQ(bytes, saved);
    control->Release();
}

TEST_F(WayfieldState, DamagedStreamsKeepTheDefaultsAndNeverReadPastTheirEnd)
{
    const std::vector<BYTE> bytes = Fixture();
    // Tries each length from an empty stream to one byte short of the full state, so the cut falls
    // inside each field as well as between fields.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        CWayfieldCtrl* control = new CWayfieldCtrl;
        CCheckedStream in(std::vector<BYTE>(bytes.begin(), bytes.begin() + cut));
        // A short stream is not an error to the caller: Load still answers S_OK, and what could
        // not be read keeps its default.
        EXPECT_EQ(S_OK, control->Load(static_cast<IStream*>(&in)));
        EXPECT_FALSE(in.pastEnd);
        // The path is last: a cut stream never has it; cut inside a text, no half text.
        EXPECT_STREQ("", control->GetPath());
        const CString button = control->GetButtonText();
        // "..." is the default caption and "Go" the stored one. A cut after the first letter must
        // not give "G".
        EXPECT_TRUE(button == "..." || button == "Go") << button.GetString();
        control->Release();
    }
    struct Bad {
        const char* what;
        std::vector<BYTE> bytes;
    };
    // The first entry differs from the good state in its version alone. In the second, bytes 21 to
    // 23 are overwritten and byte 24 stays 0, which turns the count from 2 into 0x00FFFFFF, about
    // 16.7 million characters.
    std::vector<Bad> bad = {{"version 2.0", Fixture(0x00020000)}, {"huge text count", Fixture()}};
    // The button text's count claims far more than the stream holds.
    bad[1].bytes[21] = 0xFF;
    bad[1].bytes[22] = 0xFF;
    bad[1].bytes[23] = 0xFF;
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        CWayfieldCtrl* control = new CWayfieldCtrl;
        CCheckedStream in(b.bytes);
        EXPECT_EQ(S_OK, control->Load(static_cast<IStream*>(&in)));
        EXPECT_FALSE(in.pastEnd);
        // These defaults all differ from the fixture's values ("Go", the zcg filter, relative
        // off), so a match shows that nothing from the stream was taken over.
        EXPECT_STREQ("...", control->GetButtonText());
        EXPECT_STREQ("All Files (*.*)|*.*||", control->GetFilter());
        EXPECT_TRUE(control->GetRelative());
        control->Release();
    }
}

TEST_F(WayfieldState, PropertyBagRoundTripAndRefusedLongPath)
{
    CWayfieldCtrl* control = new CWayfieldCtrl;
    control->SetDir("C:\\data");
    control->SetPath("C:\\data\\x.zcg");
    control->SetMode(1);
    control->SetButtonText("Browse");
    CMemoryPropertyBag bag;
    // The last TRUE asks for all properties to be written, including those still at their
    // defaults.
    ASSERT_EQ(S_OK, control->Save(&bag, TRUE, TRUE));
    control->Release();
    EXPECT_EQ(L"C:\\data\\x.zcg", bag.GetText(L"strPath"));
    EXPECT_EQ(1, bag.GetLong(L"nMode"));

    bag.SetText(L"strDir", std::wstring(MAX_PATH + 5, L'd').c_str());  // too long: refused
    // A name absent from the bag must leave the member at its default, an empty extension.
    bag.Remove(L"strExt");
    control = new CWayfieldCtrl;
    // The over-long folder does not make the whole load fail. Only strDir stays empty, while the
    // path, caption and mode still arrive.
    ASSERT_EQ(S_OK, control->Load(&bag, nullptr));
    EXPECT_STREQ("C:\\data\\x.zcg", control->GetPath());
    EXPECT_STREQ("Browse", control->GetButtonText());
    EXPECT_EQ(1, control->GetMode());
    EXPECT_STREQ("", control->GetDir());
    EXPECT_STREQ("", control->GetExt());
    control->Release();
}

TEST_F(WayfieldState, PropertyPageLoadsAndAppliesTheStyleAndMembers)
{
    CWayfieldCtrl* control = new CWayfieldCtrl;
    control->SetStyle(0x242);  // drop-down, horizontal auto-scroll, and 0x200 the page does not show
    control->SetMode(2);
    control->SetDir("C:\\data");
    HWND host = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 20, 20, 520, 400, nullptr, nullptr,
                                nullptr, nullptr);
    IUnknown* object = CWayfieldPropPage::CreateObject();
    IPropertyPage* page = nullptr;
    object->QueryInterface(IID_IPropertyPage, reinterpret_cast<void**>(&page));
    object->Release();
    // The control reaches IUnknown through more than one interface, so the cast names the one to
    // go through.
    IUnknown* objects[] = {static_cast<IDispatch*>(control)};
    // The page needs its object before Activate, because the dialog's fields are filled from the
    // control.
    ASSERT_EQ(S_OK, page->SetObjects(1, objects));
    RECT rect = {0, 0, 500, 380};
    ASSERT_EQ(S_OK, page->Activate(host, &rect, TRUE));
    page->Show(SW_SHOWNORMAL);
    HWND dialog = GetWindow(host, GW_CHILD);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(1, SendDlgItemMessageA(dialog, IDC_WPG_TYPE, CB_GETCURSEL, 0, 0));
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dialog, IDC_WPG_HSCROLL));
    EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(dialog, IDC_WPG_SORT));
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dialog, IDC_WPG_MODE_FOLDER));
    // Relative was not set above, so this shows the control's default, as does the width of 24
    // below.
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dialog, IDC_WPG_RELATIVE));
    char text[MAX_PATH] = {};
    GetDlgItemTextA(dialog, IDC_WPG_DIR, text, sizeof text);
    EXPECT_STREQ("C:\\data", text);
    GetDlgItemTextA(dialog, IDC_WPG_WIDTH, text, sizeof text);
    EXPECT_STREQ("24", text);

    // BM_CLICK acts like a user's click and notifies the dialog, which marks the page as changed.
    SendDlgItemMessageA(dialog, IDC_WPG_SORT, BM_CLICK, 0, 0);
    SendDlgItemMessageA(dialog, IDC_WPG_MODE_SAVE, BM_CLICK, 0, 0);
    SetDlgItemTextA(dialog, IDC_WPG_CAPTION, "Pick");
    SetDlgItemTextA(dialog, IDC_WPG_WIDTH, "40");
    SetDlgItemTextA(dialog, IDC_WPG_PATH, "C:\\data\\y.zcg");
    EXPECT_EQ(S_OK, page->IsPageDirty());
    ASSERT_EQ(S_OK, page->Apply());
    // The sort click adds 0x100 (CBS_SORT). The 0x200 bit has no field on the page and must
    // survive Apply.
    EXPECT_EQ(0x40000310 | 2 | 0x40, control->GetStyle());
    EXPECT_EQ(1, control->GetMode());
    EXPECT_EQ(40, control->GetButtonWidth());
    EXPECT_STREQ("Pick", control->GetButtonText());
    EXPECT_STREQ("C:\\data\\y.zcg", control->GetPath());
    // The folder was not edited, so applying the other fields must leave it alone.
    EXPECT_STREQ("C:\\data", control->GetDir());

    // The page gives up its dialog before the host window goes. The pump at the end clears
    // messages still queued.
    page->Deactivate();
    page->Release();
    control->Release();
    DestroyWindow(host);
    PumpMessages();
}

}  // namespace
