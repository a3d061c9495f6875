// CVeskNewCharacterDlg: the new-character dialog, its enabling, checks and Reset.
#include "NewCharacterDlg.h"

#include "ChrSizeRefusal.h"

#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CVeskNewCharacterDlg, CDialog)

BEGIN_MESSAGE_MAP(CVeskNewCharacterDlg, CDialog)
    ON_BN_CLICKED(IDC_NEW_CHR_16X16, &CVeskNewCharacterDlg::OnRadioChosen)
    ON_BN_CLICKED(IDC_NEW_CHR_256X1, &CVeskNewCharacterDlg::OnRadioChosen)
    ON_BN_CLICKED(IDC_NEW_CHR_256X16, &CVeskNewCharacterDlg::OnRadioChosen)
    ON_BN_CLICKED(IDC_NEW_CHR_EXISTING_SIZE, &CVeskNewCharacterDlg::OnRadioChosen)
    ON_BN_CLICKED(IDC_NEW_CHR_FREE_SIZE, &CVeskNewCharacterDlg::OnRadioChosen)
    ON_BN_CLICKED(IDC_NEW_CHR_RESET, &CVeskNewCharacterDlg::OnReset)
END_MESSAGE_MAP()

namespace {
// The kind radios in the order of the kinds.
const int kKindRadios[3] = {IDC_NEW_CHR_16X16, IDC_NEW_CHR_256X1, IDC_NEW_CHR_256X16};
}  // namespace

CVeskNewCharacterDlg::CVeskNewCharacterDlg(CWnd* pParent) : CDialog(IDD_NEW_CHARACTER, pParent) {}

// Any mode other than 6 and 8 becomes kind 0, which ModeOfKind turns into 7. Modes 6, 7 and 8
// therefore survive the way there and back, others do not.
int CVeskNewCharacterDlg::KindOfMode(int mode) { return mode == 6 ? 1 : mode == 8 ? 2 : 0; }

int CVeskNewCharacterDlg::ModeOfKind(int kind) { return kind == 1 ? 6 : kind == 2 ? 8 : 7; }

BOOL CVeskNewCharacterDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* combo = GetDlgItem(IDC_NEW_CHR_PALETTE_NUMBER)) {
        static const char* const digits = "0123456789ABCDEF";
        for (int i = 0; i < 16; ++i) {
            const char item[2] = {digits[i], '\0'};
            combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        }
    }
    // Values out of range fall back to the first choice, since the kind picks a radio and the
    // number is used as the list's index.
    if (m_paletteKind < 0 || m_paletteKind > 2)
        m_paletteKind = 0;
    if (m_paletteNumber < 0 || m_paletteNumber > 15)
        m_paletteNumber = 0;
    m_link.Init(this, 0, IDC_NEW_CHR_LINK, IDC_NEW_CHR_LINK_BROWSE, CFileLinkCtrl::kindPalette,
                m_palettePath);
    // CDialog::OnInitDialog has already transferred the members once, but before the list had
    // items and the values were corrected, so they are transferred again.
    UpdateData(FALSE);
    UpdateEnabling();
    return TRUE;
}

void CVeskNewCharacterDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate) {
        // Comes first, because m_freeSize decides below whether the sizes are read.
        ReadRadios();
    } else {
        for (int kind = 0; kind < 3; ++kind)
            CheckDlgButton(kKindRadios[kind], kind == m_paletteKind ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_NEW_CHR_EXISTING_SIZE, m_freeSize ? BST_UNCHECKED : BST_CHECKED);
        CheckDlgButton(IDC_NEW_CHR_FREE_SIZE, m_freeSize ? BST_CHECKED : BST_UNCHECKED);
    }
    DDX_CBIndex(pDX, IDC_NEW_CHR_PALETTE_NUMBER, m_paletteNumber);
    // Without a free size the typed numbers are not used, so they are neither read nor checked.
    if (!pDX->m_bSaveAndValidate || m_freeSize) {
        DDX_Text(pDX, IDC_NEW_CHR_WIDTH, m_width);
        // Each check must directly follow its field's DDX call, so that a failure puts the focus
        // on that field. It limits one side only; OnOK looks at the product.
        DDV_MinMaxInt(pDX, m_width, 1, kLargeCharacters);
        DDX_Text(pDX, IDC_NEW_CHR_HEIGHT, m_height);
        DDV_MinMaxInt(pDX, m_height, 1, kLargeCharacters);
    }
}

// When no kind radio is checked, m_paletteKind keeps its value.
void CVeskNewCharacterDlg::ReadRadios()
{
    for (int kind = 0; kind < 3; ++kind)
        if (IsDlgButtonChecked(kKindRadios[kind]) == BST_CHECKED)
            m_paletteKind = kind;
    m_freeSize = IsDlgButtonChecked(IDC_NEW_CHR_FREE_SIZE) == BST_CHECKED;
}

void CVeskNewCharacterDlg::UpdateEnabling()
{
    if (CWnd* combo = GetDlgItem(IDC_NEW_CHR_PALETTE_NUMBER))
        combo->EnableWindow(m_paletteKind != 1);
    for (int id : {IDC_NEW_CHR_WIDTH, IDC_NEW_CHR_HEIGHT})
        if (CWnd* edit = GetDlgItem(id))
            edit->EnableWindow(m_freeSize);
}

void CVeskNewCharacterDlg::OnRadioChosen()
{
    // Reads the radios alone instead of calling UpdateData(TRUE), so a half-typed size raises no
    // message when a radio is clicked.
    ReadRadios();
    UpdateEnabling();
}

void CVeskNewCharacterDlg::OnReset()
{
    m_freeSize = FALSE;
    m_width = 32;
    m_height = 32;
    m_paletteKind = 0;
    m_paletteNumber = 0;
    m_palettePath.Empty();
    UpdateData(FALSE);
    // The link control is not part of DoDataExchange and has to be emptied separately.
    m_link.FillList("");
    UpdateEnabling();
}

void CVeskNewCharacterDlg::OnOK()
{
    // Fails when a number is invalid; the dialog then stays open.
    if (!UpdateData(TRUE))
        return;
    // A size no character bitmap can have is refused with the reason before the question
    // whether to go on; the dialog stays open for another size. The new bitmap derives its
    // display from its dots and keeps no picture.
    if (m_freeSize && RefuseChrImageSize(m_width, m_height, ModeOfKind(m_paletteKind), false))
        return;
    // Widened before multiplying, so that two large sides cannot overflow int and slip under the
    // limit.
    if (m_freeSize && static_cast<long long>(m_width) * m_height > kLargeCharacters) {
        CString question;
        question.Format(static_cast<UINT>(IDS_RESIZE_TOO_LARGE), kLargeCharacters);
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    // The path is taken only after every check has passed, so a refused size leaves m_palettePath
    // as it was. The dialog is then closed directly, since CDialog::OnOK would transfer and check
    // the fields a second time.
    m_link.OnSelChange();
    m_palettePath = m_link.GetPath();
    EndDialog(IDOK);
}
