// BmpImportDlg.h - the two questions of a BMP import. CBmpImportDlg ("Import Options") asks
// whether the image keeps a fixed palette or gets a new one, its layout, how many palettes
// are written, dithering and the two-pass colour survey. CIndexBMPImportDlg ("Import Mode
// Selection") asks whether a 4- or 8-bit indexed BMP's palette is re-made or taken over.
// The caller sets the fields, runs DoModal and reads them after OK.
#pragma once

#include "platform/Dialog.h"

class CBmpImportDlg : public CDialog
{
    DECLARE_DYNAMIC(CBmpImportDlg)
public:
    // The dialog over its template, owned by pParent, every field 0.
    explicit CBmpImportDlg(CWnd* pParent = nullptr);

    // Shows the fields: the palette-source and layout radios, then the enabling rule.
    BOOL OnInitDialog() override;
    // Binds the four check boxes and the palette count's list index; then the enabling rule.
    void DoDataExchange(CDataExchange* pDX) override;

    int m_paletteSource = 0;   // 0 "Reference Fixed Palette" (2288), 1 "Make New Palette" (2309)
    int m_errorDiffusion = 0;  // "&Error Diffusion Dithering" (1012)
    int m_patternDither = 0;   // "&Pattern dithering" (1051)
    int m_paletteCount = 0;    // list index 0..15 for 1..16 palettes (1010)
    int m_transparent = 0;     // "Insert transparent color at beginning" (1011)
    int m_is256Colors = 0;     // 0 for the 16-colour layout, 1 for the 256-colour layouts
    int m_twoPass = 0;         // "&Investigate color distribution over time. (2-pass)" (1732)
    int m_layout = 0;          // 0 16 x 16 (1008), 1 256 x 1 (1009), 2 256 x 16 (2310)

protected:
    void OnFixedPalette();
    void OnNewPalette();
    void OnLayout16x16();
    void OnLayout256x1();
    void OnLayout256x16();
    // The palette count is fixed for one 256-colour palette made new; the layout, the
    // transparent colour and the survey only matter when a palette is made.
    void ApplyEnabling();
    DECLARE_MESSAGE_MAP()
};

class CIndexBMPImportDlg : public CDialog
{
    DECLARE_DYNAMIC(CIndexBMPImportDlg)
public:
    // The dialog over its template, owned by pParent, mode 0.
    explicit CIndexBMPImportDlg(CWnd* pParent = nullptr);

    // Binds the radio group: 0 "&Modify and import color palette" (1921), 1 "&Import Color
    // Palette without Modifying" (1922).
    void DoDataExchange(CDataExchange* pDX) override;

    int m_mode = 0;
};
