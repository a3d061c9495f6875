// CRotateDlgBar: the rotation angle and the keep-angle option.
#include "app/RotateDlgBar.h"

#include "app/TessarinApp.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

#include <cerrno>
#include <cstdlib>
#include <string>

// Ties the angle edit, its arrows and the check box to the last accepted angle and the
// application's option. A change of the text, whether typed or written by SetAngle, reaches
// OnAngleChanged, which has GetAngle read the edit and passes the result to the application.
// InitControls must run before the arrows have a range.
IMPLEMENT_DYNAMIC(CRotateDlgBar, CDialogBar)

BEGIN_MESSAGE_MAP(CRotateDlgBar, CDialogBar)
    ON_BN_CLICKED(IDC_KEEP_ROTATE_ANGLE, &CRotateDlgBar::OnKeepAngleClicked)
    ON_EN_CHANGE(IDC_ROTATE_ANGLE, &CRotateDlgBar::OnAngleChanged)
END_MESSAGE_MAP()

CRotateDlgBar::CRotateDlgBar() = default;

void CRotateDlgBar::DoDataExchange(CDataExchange* pDX)
{
    CDialogBar::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ROTATE_SPIN, m_spin);
    DDX_Control(pDX, IDC_ROTATE_ANGLE, m_angleEdit);
    DDX_Check(pDX, IDC_KEEP_ROTATE_ANGLE, m_keepAngle);
}

void CRotateDlgBar::InitControls()
{
    // The option is fetched before UpdateData, which writes it to the check box and also attaches
    // the control members tested below.
    if (CTessarinApp* app = GetTessarinApp())
        m_keepAngle = app->m_keepRotateAngle;
    UpdateData(FALSE);
    if (m_spin.m_hWnd != nullptr) {
        if (m_angleEdit.m_hWnd != nullptr)
            m_spin.SetBuddy(&m_angleEdit);
        m_spin.SetRange32(kMinAngle, kMaxAngle);
    }
}

int CRotateDlgBar::GetAngle()
{
    if (m_angleEdit.m_hWnd == nullptr)
        return 0;
    CString text;
    m_angleEdit.GetWindowText(text);

    std::string cleaned;
    bool removed = false;
    for (int i = 0; i < text.GetLength(); ++i) {
        char c = text[i];
        // A minus sign counts only as the very first character: "1-2" becomes "12", and " -5"
        // becomes "5" because the space holds index 0.
        if ((c >= '0' && c <= '9') || (c == '-' && i == 0))
            cleaned += c;
        else
            removed = true;
    }
    if (removed && !m_inGetAngle) {
        AfxMessageBox(IDS_ROTATE_DIGITS_ONLY, MB_OK);
        // Writing the text runs the change handler, which reads the angle again.
        m_inGetAngle = 1;
        m_angleEdit.SetWindowText(cleaned.c_str());
        m_angleEdit.SetSel(0, -1);
        m_angleEdit.SendMessage(EM_SCROLLCARET);
        m_inGetAngle = 0;
    }

    const char* begin = cleaned.c_str();
    char* end = nullptr;
    errno = 0;
    // Typed angles are decimal: a leading zero does not make "010" an octal 8.
    long value = std::strtol(begin, &end, 10);
    // Empty text or a lone "-" leaves end at begin. For 361 the result is 0 while m_lastAngle
    // keeps its value, so callers cannot tell a rejected text from a real 0.
    if (end == begin || errno == ERANGE || value < kMinAngle || value > kMaxAngle)
        return 0;
    m_lastAngle = (int)value;
    return m_lastAngle;
}

void CRotateDlgBar::SetAngle(int angle)
{
    m_lastAngle = angle;
    ShowAngle();
}

void CRotateDlgBar::ShowAngle()
{
    if (m_angleEdit.m_hWnd == nullptr)
        return;
    CString text;
    text.Format("%d", m_lastAngle);
    m_angleEdit.SetWindowText(text);
}

void CRotateDlgBar::ShowAngleQuietly()
{
    // The edit reports the change before SetWindowText returns, so the flag need only span this
    // call.
    m_quiet = TRUE;
    ShowAngle();
    m_quiet = FALSE;
}

void CRotateDlgBar::OnKeepAngleClicked()
{
    UpdateData(TRUE);
    if (CTessarinApp* app = GetTessarinApp())
        app->m_keepRotateAngle = m_keepAngle;
}

void CRotateDlgBar::OnAngleChanged()
{
    CTessarinApp* app = GetTessarinApp();
    if (app != nullptr && app->m_frameCreated && !m_quiet)
        app->RotateCharacterSelections(GetAngle());
}
