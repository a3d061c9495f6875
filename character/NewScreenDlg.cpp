// CVeskNewScreenDlg: the new-screen dialog, its size rules, checks and Reset.
#include "NewScreenDlg.h"

#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

// Collects the settings for a new screen and keeps the size lists consistent while the user picks.
// OnInitDialog fills the lists and shows the members; each width, height or affine choice then
// reads the three lists, adjusts the members and writes them back. The free edits, the grid lists
// and the clear character reach the members when OnOK runs the exchange, and OnOK asks its
// questions before it ends the dialog. The caller presets the members before the dialog runs and
// reads them afterwards.
IMPLEMENT_DYNAMIC(CVeskNewScreenDlg, CDialog)

BEGIN_MESSAGE_MAP(CVeskNewScreenDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_NEW_SCR_WIDTH, &CVeskNewScreenDlg::OnWidthChosen)
    ON_CBN_SELCHANGE(IDC_NEW_SCR_HEIGHT, &CVeskNewScreenDlg::OnHeightChosen)
    ON_CBN_SELCHANGE(IDC_NEW_SCR_AFFINE, &CVeskNewScreenDlg::OnAffineChosen)
    ON_BN_CLICKED(IDC_NEW_SCR_EXISTING_SIZE, &CVeskNewScreenDlg::OnExistingSize)
    ON_BN_CLICKED(IDC_NEW_SCR_FREE_SIZE, &CVeskNewScreenDlg::OnFreeSize)
    ON_EN_KILLFOCUS(IDC_NEW_SCR_CLEAR_CHARACTER, &CVeskNewScreenDlg::OnClearCharacterDone)
    ON_BN_CLICKED(IDC_NEW_SCR_RESET, &CVeskNewScreenDlg::OnReset)
END_MESSAGE_MAP()

namespace {
// The largest and smallest standard sides a text screen takes (indexes of 128 and 1024
// are only for affine screens).
bool IsAffineOnlySide(int index) { return index == 0 || index == 3; }

int ListIndex(CWnd* dialog, int id)
{
    CWnd* combo = dialog->GetDlgItem(id);
    return combo ? static_cast<int>(combo->SendMessage(CB_GETCURSEL)) : -1;
}

void SetListIndex(CWnd* dialog, int id, int index)
{
    if (CWnd* combo = dialog->GetDlgItem(id))
        combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
}

void FillList(CWnd* dialog, int id, std::initializer_list<const char*> items)
{
    if (CWnd* combo = dialog->GetDlgItem(id))
        for (const char* item : items)
            combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
}
}  // namespace

CVeskNewScreenDlg::CVeskNewScreenDlg(CWnd* pParent) : CDialog(IDD_NEW_SCREEN, pParent) {}

// The range test comes first so that -1, a list with no selection, gives 0 instead of a shift by a
// negative count; index 2 gives 128 << 2 = 512.
int CVeskNewScreenDlg::SideOfIndex(int index) { return index >= 0 && index <= 3 ? 128 << index : 0; }

// Skips blanks and the prefix, then reads the digits: " 0X1F" gives 31 and so "0x01f", while "12g"
// gives "0x000".
CString CVeskNewScreenDlg::NormalizeClearCharacter(const CString& text)
{
    const char* start = text.GetString();
    while (*start == ' ' || *start == '\t')
        ++start;
    if (start[0] == '0' && (start[1] == 'x' || start[1] == 'X'))
        start += 2;
    unsigned long value = 0;
    // strtoul would take a sign, so the first character must be a hexadecimal digit: "-1" and an
    // empty text stay 0.
    if (std::isxdigit(static_cast<unsigned char>(*start))) {
        char* end = nullptr;
        // strtoul sets errno on overflow but does not reset it, so an old ERANGE would reject a
        // good number.
        errno = 0;
        value = std::strtoul(start, &end, 16);
        while (*end == ' ' || *end == '\t')
            ++end;
        // Trailing text or a number beyond the character range is not a character number.
        if (*end != '\0' || errno == ERANGE || value > 0xFFFF)
            value = 0;
    }
    CString result;
    result.Format("0x%03lx", value);
    return result;
}

BOOL CVeskNewScreenDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillList(this, IDC_NEW_SCR_WIDTH, {"128", "256", "512", "1024"});
    FillList(this, IDC_NEW_SCR_HEIGHT, {"128", "256", "512", "1024"});
    FillList(this, IDC_NEW_SCR_AFFINE, {"OFF", "ON"});
    FillList(this, IDC_NEW_SCR_GRID_VIEW, {"OFF", "ON"});
    for (int id : {IDC_NEW_SCR_GRID_X, IDC_NEW_SCR_GRID_Y})
        FillList(this, id,
                 {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"});
    // An index outside the list falls back to the first entry, not to the nearest: a width index
    // of 7 becomes 0, which is 128 dots.
    auto clamp = [](int& value, int last) {
        if (value < 0 || value > last)
            value = 0;
    };
    clamp(m_widthIndex, 3);
    clamp(m_heightIndex, 3);
    clamp(m_affine, 1);
    clamp(m_gridXIndex, 15);
    clamp(m_gridYIndex, 15);
    clamp(m_gridView, 1);
    m_clearCharacter = NormalizeClearCharacter(m_clearCharacter);
    m_link.Init(this, 0, IDC_NEW_SCR_LINK, IDC_NEW_SCR_LINK_BROWSE, CFileLinkCtrl::kindCharacter,
                m_characterPath);
    // The lists have their entries by now, so the indexes can be selected, and the edit gets the
    // normalised clear character.
    UpdateData(FALSE);
    UpdateEnabling();
    return TRUE;
}

void CVeskNewScreenDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate) {
        // Read before the fields, because the test further down uses m_freeSize to decide whether
        // the free edits are read.
        m_freeSize = IsDlgButtonChecked(IDC_NEW_SCR_FREE_SIZE) == BST_CHECKED;
    } else {
        ShowSizeChoice(m_freeSize);
    }
    DDX_CBIndex(pDX, IDC_NEW_SCR_WIDTH, m_widthIndex);
    DDX_CBIndex(pDX, IDC_NEW_SCR_HEIGHT, m_heightIndex);
    DDX_CBIndex(pDX, IDC_NEW_SCR_AFFINE, m_affine);
    DDX_CBIndex(pDX, IDC_NEW_SCR_GRID_X, m_gridXIndex);
    DDX_CBIndex(pDX, IDC_NEW_SCR_GRID_Y, m_gridYIndex);
    DDX_CBIndex(pDX, IDC_NEW_SCR_GRID_VIEW, m_gridView);
    DDX_Text(pDX, IDC_NEW_SCR_CLEAR_CHARACTER, m_clearCharacter);
    if (pDX->m_bSaveAndValidate)
        m_clearCharacter = NormalizeClearCharacter(m_clearCharacter);
    // Without a free size the free edits are disabled and unused, so they are not checked.
    if (!pDX->m_bSaveAndValidate || m_freeSize) {
        DDX_Text(pDX, IDC_NEW_SCR_FREE_WIDTH, m_freeWidth);
        DDV_MinMaxInt(pDX, m_freeWidth, 1, kLargeCharacters);
        DDX_Text(pDX, IDC_NEW_SCR_FREE_HEIGHT, m_freeHeight);
        DDV_MinMaxInt(pDX, m_freeHeight, 1, kLargeCharacters);
    }
}

void CVeskNewScreenDlg::ReadSizeLists()
{
    m_widthIndex = ListIndex(this, IDC_NEW_SCR_WIDTH);
    m_heightIndex = ListIndex(this, IDC_NEW_SCR_HEIGHT);
    m_affine = ListIndex(this, IDC_NEW_SCR_AFFINE) == 1 ? 1 : 0;
}

// CB_SETCURSEL does not send CBN_SELCHANGE, so writing the lists does not call the choice handlers
// again.
void CVeskNewScreenDlg::WriteSizeLists()
{
    SetListIndex(this, IDC_NEW_SCR_WIDTH, m_widthIndex);
    SetListIndex(this, IDC_NEW_SCR_HEIGHT, m_heightIndex);
    SetListIndex(this, IDC_NEW_SCR_AFFINE, m_affine);
}

// The list just changed wins and the height follows. With affine off, choosing 1024 (index 3) sets
// the height to 3 and turns affine on; choosing 512 (index 2) leaves the height and affine alone.
void CVeskNewScreenDlg::OnWidthChosen()
{
    ReadSizeLists();
    if (m_affine) {
        m_heightIndex = m_widthIndex;
    } else if (IsAffineOnlySide(m_widthIndex)) {
        m_heightIndex = m_widthIndex;
        m_affine = 1;
    }
    WriteSizeLists();
}

// The mirror of OnWidthChosen: here the height wins and the width follows.
void CVeskNewScreenDlg::OnHeightChosen()
{
    ReadSizeLists();
    if (m_affine) {
        m_widthIndex = m_heightIndex;
    } else if (IsAffineOnlySide(m_heightIndex)) {
        m_widthIndex = m_heightIndex;
        m_affine = 1;
    }
    WriteSizeLists();
}

void CVeskNewScreenDlg::OnAffineChosen()
{
    ReadSizeLists();
    if (m_affine) {
        // Turning affine on makes the screen square by the width: 256 x 512 becomes 256 x 256.
        m_heightIndex = m_widthIndex;
    } else {
        // 128 becomes 256 and 1024 becomes 512: the nearest sides a text screen takes.
        auto toText = [](int index) { return index == 0 ? 1 : index == 3 ? 2 : index; };
        m_widthIndex = toText(m_widthIndex);
        m_heightIndex = toText(m_heightIndex);
    }
    WriteSizeLists();
}

void CVeskNewScreenDlg::UpdateEnabling()
{
    // The radio is asked, not m_freeSize, because a click changes the radio while the member keeps
    // its value until the next reading exchange.
    const BOOL freeSize = IsDlgButtonChecked(IDC_NEW_SCR_FREE_SIZE) == BST_CHECKED;
    for (int id : {IDC_NEW_SCR_WIDTH, IDC_NEW_SCR_HEIGHT})
        if (CWnd* combo = GetDlgItem(id))
            combo->EnableWindow(!freeSize);
    for (int id : {IDC_NEW_SCR_FREE_WIDTH, IDC_NEW_SCR_FREE_HEIGHT})
        if (CWnd* edit = GetDlgItem(id))
            edit->EnableWindow(freeSize);
}

void CVeskNewScreenDlg::ShowSizeChoice(BOOL freeSize)
{
    // The two radios sit in groups of their own (each heads its row of size fields), so the
    // system never clears one when the other is chosen: both are set here.
    CheckDlgButton(IDC_NEW_SCR_EXISTING_SIZE, freeSize ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IDC_NEW_SCR_FREE_SIZE, freeSize ? BST_CHECKED : BST_UNCHECKED);
    UpdateEnabling();
}

void CVeskNewScreenDlg::OnExistingSize() { ShowSizeChoice(FALSE); }

void CVeskNewScreenDlg::OnFreeSize() { ShowSizeChoice(TRUE); }

void CVeskNewScreenDlg::OnClearCharacterDone()
{
    CString text;
    GetDlgItemText(IDC_NEW_SCR_CLEAR_CHARACTER, text);
    const CString normal = NormalizeClearCharacter(text);
    if (normal != text)
        SetDlgItemText(IDC_NEW_SCR_CLEAR_CHARACTER, normal);
}

void CVeskNewScreenDlg::OnReset()
{
    // Index 2 is 512 dots; the grid indexes of 1 stand for a grid of 2 x 2.
    m_widthIndex = 2;
    m_heightIndex = 2;
    m_freeWidth = 32;
    m_freeHeight = 32;
    m_affine = 0;
    m_gridView = 0;
    m_gridXIndex = 1;
    m_gridYIndex = 1;
    m_clearCharacter = "0x000";
    m_freeSize = FALSE;
    m_characterPath.Empty();
    UpdateData(FALSE);
    // The link control is not part of the exchange, so it is emptied on its own.
    m_link.FillList("");
    UpdateEnabling();
}

void CVeskNewScreenDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    SetDlgItemText(IDC_NEW_SCR_CLEAR_CHARACTER, m_clearCharacter);
    m_link.OnSelChange();
    m_characterPath = m_link.GetPath();
    if (m_freeSize) {
        // Multiplied as long long, since 65536 x 65536 does not fit an int. 256 x 256 is exactly
        // 65536 and passes; 257 x 256 asks.
        if (static_cast<long long>(m_freeWidth) * m_freeHeight > kLargeCharacters) {
            CString question;
            question.Format(static_cast<UINT>(IDS_RESIZE_TOO_LARGE), kLargeCharacters);
            if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
                return;
        }
        if (m_affine) {
            if (AfxMessageBox(IDS_NEW_SCR_FREE_AFFINE, MB_YESNO | MB_ICONQUESTION) != IDYES)
                return;
            // Affine goes off before the palette test below, so that question is not asked for a
            // free size.
            m_affine = 0;
            SetListIndex(this, IDC_NEW_SCR_AFFINE, 0);
        }
    }
    // The callback is tested before it is called, since calling an empty std::function throws.
    if (m_affine && !m_characterPath.IsEmpty() && m_isSixteenPaletteCharacter &&
        m_isSixteenPaletteCharacter(m_characterPath)) {
        if (AfxMessageBox(IDS_NEW_SCR_16X16_AFFINE, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        m_link.FillList("");
        m_characterPath.Empty();
    }
    EndDialog(IDOK);
}
