// The new-palette dialog run for real: the preset kind is checked, the radio buttons give
// the kinds 0, 1, 2 in the group's order, Reset goes back to 16 x 16, Cancel keeps the preset.
#include <gtest/gtest.h>

#include "palette/NewPaletteDialog.h"
#include "platform/Resources.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScriptedDialog.h"

#include <functional>
#include <vector>

namespace {
// The dialog with steps run one after the other from posted messages inside its modal loop.
class CScriptedNewPaletteDlg : public ScriptedDialog<CScriptedNewPaletteDlg, CVeskNewPaletteDlg>
{
public:
    BOOL OnInitDialog() override
    {
        CVeskNewPaletteDlg::OnInitDialog();
        StartSteps();
        return TRUE;
    }
    // The kinds whose radio buttons are checked, in kind order.
    std::vector<int> CheckedKinds() const
    {
        std::vector<int> kinds;
        const int radios[] = {IDC_NEW_PALETTE_16X16, IDC_NEW_PALETTE_256X1, IDC_NEW_PALETTE_256X16};
        for (int k = 0; k < 3; ++k)
            if (IsDlgButtonChecked(radios[k]) == BST_CHECKED)
                kinds.push_back(k);
        return kinds;
    }
    // Chooses a radio button as a click does: it alone is checked, and the dialog hears of it.
    void ChooseRadio(int id)
    {
        for (int radio : {IDC_NEW_PALETTE_16X16, IDC_NEW_PALETTE_256X1, IDC_NEW_PALETTE_256X16})
            CheckDlgButton(radio, radio == id ? BST_CHECKED : BST_UNCHECKED);
        Press(id);
    }
    // Sends the button's click notification to the dialog (no mouse: the display of the
    // tests is shared and has no window manager).
    void Press(int id)
    {
        SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                    reinterpret_cast<LPARAM>(::GetDlgItem(GetSafeHwnd(), id)));
    }

    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CScriptedNewPaletteDlg, CVeskNewPaletteDlg)
    ON_MESSAGE(WM_NEXT_STEP, &CScriptedNewPaletteDlg::OnNextStep)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class NewPaletteDialogTest : public testing::Test
{
protected:
    void SetUp() override { m_language = GetResourceLanguage(); }
    void TearDown() override { SetResourceLanguage(m_language); }
    LANGID m_language = 0;
    MessageBoxRecorder m_boxes;
};

TEST_F(NewPaletteDialogTest, PresetKindIsCheckedAndOkKeepsIt)
{
    for (int preset : {0, 1, 2, 7, -1}) {
        CScriptedNewPaletteDlg dialog;
        dialog.m_kind = preset;
        std::vector<int> checked;
        dialog.m_steps.push_back([&](CScriptedNewPaletteDlg& d) {
            checked = d.CheckedKinds();
            d.PostMessage(WM_COMMAND, IDOK);
        });
        EXPECT_EQ(IDOK, dialog.DoModal()) << preset;
        // A stored value outside the three kinds preselects 16 x 16.
        const int expected = (preset >= 0 && preset <= 2) ? preset : 0;
        EXPECT_EQ(std::vector<int>{expected}, checked) << preset;
        EXPECT_EQ(expected, dialog.m_kind) << preset;
    }
    EXPECT_EQ(0u, m_boxes.Count());
}

TEST_F(NewPaletteDialogTest, EachRadioGivesItsKindInTheGroupOrder)
{
    const struct {
        int radio, kind;
    } cases[] = {{1020, 0}, {1022, 1}, {1021, 2}};
    for (const auto& c : cases) {
        CScriptedNewPaletteDlg dialog;
        dialog.m_kind = c.kind == 0 ? 2 : 0;
        std::vector<int> checked;
        dialog.m_steps.push_back([&](CScriptedNewPaletteDlg& d) {
            d.ChooseRadio(c.radio);
            checked = d.CheckedKinds();
            d.PostMessage(WM_COMMAND, IDOK);
        });
        EXPECT_EQ(IDOK, dialog.DoModal());
        EXPECT_EQ(std::vector<int>{c.kind}, checked) << c.radio;
        EXPECT_EQ(c.kind, dialog.m_kind) << c.radio;
    }
}

TEST_F(NewPaletteDialogTest, ResetChoosesSixteenBySixteen)
{
    CScriptedNewPaletteDlg dialog;
    dialog.m_kind = 2;
    std::vector<int> afterReset;
    dialog.m_steps.push_back([&](CScriptedNewPaletteDlg& d) {
        d.Press(IDC_NEW_PALETTE_RESET);
        afterReset = d.CheckedKinds();
        d.PostMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(std::vector<int>{0}, afterReset);
    EXPECT_EQ(0, dialog.m_kind);
}

TEST_F(NewPaletteDialogTest, CancelKeepsThePresetKind)
{
    CScriptedNewPaletteDlg dialog;
    dialog.m_kind = 1;
    dialog.m_steps.push_back([](CScriptedNewPaletteDlg& d) {
        d.ChooseRadio(IDC_NEW_PALETTE_256X16);
        d.PostMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ(1, dialog.m_kind);
}

TEST_F(NewPaletteDialogTest, TheEnglishTemplateIsTheCreateNewColorPaletteDialog)
{
    SetResourceLanguage(0x0409);
    CScriptedNewPaletteDlg dialog;
    CString caption;
    dialog.m_steps.push_back([&](CScriptedNewPaletteDlg& d) {
        d.GetWindowText(caption);
        d.PostMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_STREQ("Create New Color Palette", caption);
}
}  // namespace
