// The items of the dialogs of File > New (New Screen, New Cell, New Character, New Multicell,
// New Color Palette) and of the import options of a picture opened through File > Open are
// reached with Alt and their access keys in the running program, in its language: the key of a label moves
// the focus to the box it names, the key of a radio button or check box to that button. Each keyed item shows
// its text whole.
#include "support/AssembledProgram.h"

#include "app/DialogDriver.h"
#include "app/NewFileDialogSteps.h"
#include "res/BmpImportIds.h"
#include "res/NewCellDialogsIds.h"
#include "res/NewDocDialogsIds.h"
#include "res/PaletteDocIds.h"
#include "tests/character/PictureImportFixture.h"

#include <string>
#include <vector>

namespace {

// One key pressed with Alt and the item that must have the focus afterwards.
struct KeyStep {
    char key;
    int focused;
};

// The text of a dialog item as it shows (an "&" marks the key and does not show).
std::string ShownText(HWND item)
{
    char text[256] = "";
    ::GetWindowTextA(item, text, sizeof text);
    std::string shown;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '&' && c[1] != '\0')
            ++c;
        shown += *c;
    }
    return shown;
}

// Whether the text of a label, radio button or check box fits the width the item has: a
// button's text starts after its box.
bool TextFits(HWND item, std::string& why)
{
    const std::string text = ShownText(item);
    HDC dc = ::GetDC(item);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(item, WM_GETFONT, 0, 0)));
    SIZE size = {};
    ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(item, dc);
    RECT client = {};
    ::GetClientRect(item, &client);
    char kind[32] = "";
    ::GetClassNameA(item, kind, sizeof kind);
    int room = client.right;
    const LONG style = ::GetWindowLongA(item, GWL_STYLE) & 0x0F;
    if (lstrcmpiA(kind, "Button") == 0 && style != BS_PUSHBUTTON && style != BS_DEFPUSHBUTTON)
        room -= ::GetSystemMetrics(SM_CXMENUCHECK) + 4;
    why = "\"" + text + "\" needs " + std::to_string(size.cx) + " pixels, has " + std::to_string(room);
    return size.cx <= room;
}

class DialogAccessKeys : public AssembledProgram
{
protected:
    // Steps through the keys in the open dialog, one step a turn of its loop (the keys are
    // handled in between); then closes it with Escape. Records what failed.
    void PressKeysThenEscape(DialogDriver& dialogs, const std::vector<KeyStep>& keys)
    {
        for (size_t i = 0; i <= keys.size(); ++i) {
            dialogs.Then([this, keys, i](HWND d) {
                if (i > 0) {
                    const KeyStep& done = keys[i - 1];
                    HWND expected = ::GetDlgItem(d, done.focused);
                    if (::GetFocus() != expected)
                        m_faults.push_back(std::string("Alt+") + done.key + " did not reach item " +
                                           std::to_string(done.focused));
                }
                if (i == keys.size()) {
                    system_input::PressKey(VK_ESCAPE);
                    return;
                }
                system_input::KeyState(VK_MENU, true);
                system_input::PressKey(static_cast<WORD>(keys[i].key));
                system_input::KeyState(VK_MENU, false);
            });
        }
    }
    // Every text of the dialog's labels, radio buttons and check boxes with a key fits its item.
    void CheckKeyedTextsFit(DialogDriver& dialogs)
    {
        dialogs.Then([this](HWND d) {
            for (HWND item = ::GetWindow(d, GW_CHILD); item != nullptr;
                 item = ::GetWindow(item, GW_HWNDNEXT)) {
                char text[256] = "";
                ::GetWindowTextA(item, text, sizeof text);
                std::string why;
                if (std::string(text).find('&') != std::string::npos && ::IsWindowVisible(item) &&
                    !TextFits(item, why))
                    m_faults.push_back(why);
            }
        });
    }
    void ExpectNoFaults()
    {
        for (const std::string& fault : m_faults)
            ADD_FAILURE() << fault;
    }

    std::vector<std::string> m_faults;
};

}  // namespace

TEST_F(DialogAccessKeys, TheItemsOfTheNewFileDialogsAreReachedWithTheirKeys)
{
    struct Case {
        int type;
        std::vector<KeyStep> keys;
    } cases[] = {
        {new_file_dialog::TypeScreen,
         {{'C', IDC_NEW_SCR_CLEAR_CHARACTER},
          {'A', IDC_NEW_SCR_AFFINE},
          {'V', IDC_NEW_SCR_GRID_VIEW},
          {'H', IDC_NEW_SCR_LINK},
          {'F', IDC_NEW_SCR_FREE_SIZE},
          {'E', IDC_NEW_SCR_EXISTING_SIZE}}},
        {new_file_dialog::TypeCell,
         {{'T', IDC_NEW_CELL_LINK},
          {'1', IDC_NEW_CELL_1D},
          {'8', IDC_NEW_CELL_128K},
          {'A', IDC_NEW_CELL_RANGE},
          {'2', IDC_NEW_CELL_2D}}},
        {new_file_dialog::TypeCharacter,
         {{'I', IDC_NEW_CHR_PALETTE_NUMBER},
          {'F', IDC_NEW_CHR_FREE_SIZE},
          {'C', IDC_NEW_CHR_LINK},
          {'X', IDC_NEW_CHR_256X16},
          {'E', IDC_NEW_CHR_EXISTING_SIZE}}},
        {new_file_dialog::TypeMultiCell, {{'T', IDC_NEW_MULTICELL_LINK}}},
        {new_file_dialog::TypePalette, {{'X', IDC_NEW_PALETTE_256X16}, {'1', IDC_NEW_PALETTE_16X16}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        m_faults.clear();
        DialogDriver dialogs;
        dialogs.Then(new_file_dialog::ChooseType(c.type));
        CheckKeyedTextsFit(dialogs);
        PressKeysThenEscape(dialogs, c.keys);
        ASSERT_TRUE(ChooseMenu({"File|ファイル", "New|新規作成"}));
        for (int waited = 0; waited < 10000 && dialogs.Remaining() > 0; waited += 50)
            Settle(50);
        EXPECT_EQ(dialogs.Remaining(), 0u);
        EXPECT_EQ(dialogs.Unexpected(), 0);
        ExpectNoFaults();
    }
}

TEST_F(DialogAccessKeys, TheImportOptionsOfAPictureAreReachedWithTheirKeys)
{
    const std::string path = m_folder.Write(
        "picture.bmp",
        picture_import_test::MakeBmp(16, 16, 24, [](int x, int) { return x < 8 ? 0xFF0000u : 0xFFu; }));
    DialogDriver dialogs;
    CheckKeyedTextsFit(dialogs);
    PressKeysThenEscape(dialogs, {{'N', IDC_BMP_IMPORT_NEW_PALETTE},
                                  {'T', IDC_BMP_IMPORT_PALETTE_COUNT},
                                  {'X', IDC_BMP_IMPORT_LAYOUT_256X16},
                                  {'C', IDC_BMP_IMPORT_TRANSPARENT},
                                  {'F', IDC_BMP_IMPORT_FIXED_PALETTE}});
    OpenThroughMenu(path);
    for (int waited = 0; waited < 10000 && dialogs.Remaining() > 0; waited += 50)
        Settle(50);
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_EQ(dialogs.Unexpected(), 0);
    ExpectNoFaults();
}
