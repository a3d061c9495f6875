// RotateDlgBar.h - CRotateDlgBar, the main frame's rotation angle bar.
//
// A dialog bar (dialog 286) holding the angle of the Image Rotate tool in an edit with
// up-down arrows (-360..360) and the option "Keep Rotation Angle". Every change of the
// angle text rotates the floating selection of each character document to the angle read
// back from the edit; text that is not a number is cleaned with a message first.
#pragma once

#include "app/ShellFloor.h"

#include "platform/CommonControls.h"
#include "platform/Controls.h"
#include "platform/DialogBar.h"

class CRotateDlgBar : public CDialogBar
{
    DECLARE_DYNAMIC(CRotateDlgBar)
public:
    CRotateDlgBar();

    // The lowest and highest angle the bar accepts.
    static const int kMinAngle = -360;
    static const int kMaxAngle = 360;

    // Takes the keep-angle flag from the application's option KeepRotateAngle (none without
    // the program's application), writes the fields into the controls, binds the up-down
    // arrows to the edit and gives them the range -360..360. Call once after Create.
    void InitControls();
    // The angle in the edit. Characters other than digits and a leading '-' are removed
    // first, with message 33109 and the cleaned text written back; the text is read as a
    // decimal number (leading zeros too: "010" is 10). A number in -360..360 becomes the
    // last accepted angle and is returned; anything else returns 0 and keeps the last
    // accepted angle.
    int GetAngle();
    // Keeps angle as the last accepted angle and writes it into the edit as "%d" (which
    // rotates the selections like a typed angle).
    void SetAngle(int angle);
    // Writes the last accepted angle into the edit again.
    void ShowAngle();
    // The same without rotating the selections (the bar made late shows the angle it kept).
    void ShowAngleQuietly();
    // The angle last accepted by GetAngle or given to SetAngle.
    int GetLastAngle() const { return m_lastAngle; }
    // The keep-angle flag as the check box last left it.
    BOOL GetKeepAngle() const { return m_keepAngle != 0; }

    void DoDataExchange(CDataExchange* pDX) override;

protected:
    // The check box: the flag becomes the application's option KeepRotateAngle.
    void OnKeepAngleClicked();
    // The edit changed: once the main frame has been created, every character document's
    // floating selection is rotated to GetAngle().
    void OnAngleChanged();
    DECLARE_MESSAGE_MAP()

    CSpinButtonCtrl m_spin;  // the up-down arrows (1867)
    CEdit m_angleEdit;       // the angle (1866)
    int m_lastAngle = 0;     // the last accepted angle
    int m_inGetAngle = 0;    // set while GetAngle writes the cleaned text back
    BOOL m_quiet = FALSE;    // set while ShowAngleQuietly writes the text
    int m_keepAngle = 0;     // "Keep Rotation Angle" (2011)
};
