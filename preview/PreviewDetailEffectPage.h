// CPreviewDetailEffectPage: the Effect page of the preview setup view (dialog 272): the colour
// special effect of the target's display (none, alpha blending, brighter or darker), its first
// and second target layers and factors, and the mosaic of the BG layers and of the OBJ layer.
// It moves the colour effect section (0x0080) and the mosaic section (0x0100) between its
// controls and the setup model, keeps the controls enabled by their master boxes, refuses
// mosaic sizes outside 0-15 with that range and returns the settings to their defaults.
#pragma once

#include "platform/Controls.h"
#include "preview/PreviewDetailSettingsPage.h"

class CPreviewDetail;

class CPreviewDetailEffectPage : public CPreviewDetailSettingsPage
{
    DECLARE_DYNAMIC(CPreviewDetailEffectPage)
public:
    // The sections of the page.
    enum : UINT { SectionColorEffect = 0x0080, SectionMosaic = 0x0100 };
    // Factors of the three lists: numerators 0 to 16 over 16.
    enum { FactorCount = 17 };
    // Largest mosaic size.
    enum { MaxMosaicSize = 15 };

    explicit CPreviewDetailEffectPage(CWnd* pView);

    // Hooks of the view.
    void SetUpControls() override;
    void ResetControls() override;
    void EnableControls(BOOL enable) override;
    void StoreSectionsInto(UINT mask, CPreviewDetail& setup) override;
    void ShowSectionsOf(UINT mask, const CPreviewDetail& setup) override;

    // Enabling rules: the effect radios follow "Color Special Effects", the target, blending
    // and brightness controls the effect kind; the BG and OBJ mosaic boxes follow "Mosaic",
    // the size and layer controls their own box.
    void UpdateEffectControls();
    void UpdateEffectKindControls();
    void UpdateMosaicControls();
    void UpdateBgMosaicControls();
    void UpdateObjMosaicControls();
    // "Default Settings": the effect and mosaic settings and the backdrop and OBJ targets back
    // to their defaults, shown without storing (the document's modified mark stays).
    void ResetEffectSettings();

    // The controls, bound by data exchange.
    CButton m_effectCheck;
    CButton m_effectKind[4];  // none, alpha blending, brighter, darker
    CButton m_targetGroup;
    CStatic m_firstTargetLabel;
    CStatic m_secondTargetLabel;
    CButton m_targets[6][2];  // BG0-BG3, OBJ, backdrop; first and second target
    CButton m_alphaGroup;
    CStatic m_alphaFirstLabel;
    CStatic m_alphaSecondLabel;
    CComboBox m_alphaFactors[2];
    CButton m_brightnessGroup;
    CComboBox m_brightnessFactor;
    CButton m_mosaicCheck;
    CButton m_bgMosaicCheck;
    CStatic m_bgMosaicXLabel;
    CEdit m_bgMosaicX;
    CStatic m_bgMosaicYLabel;
    CEdit m_bgMosaicY;
    CButton m_bgMosaicLayers[4];
    CButton m_objMosaicCheck;
    CStatic m_objMosaicXLabel;
    CEdit m_objMosaicX;
    CStatic m_objMosaicYLabel;
    CEdit m_objMosaicY;
    CButton m_defaultsButton;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    void OnEffectClicked();
    void OnEffectKindClicked(UINT id);
    void OnEffectControlChanged(UINT id);
    void OnMosaicClicked();
    void OnBgMosaicClicked();
    void OnObjMosaicClicked();
    void OnMosaicLayerClicked(UINT id);
    void OnMosaicSizeChanged(UINT id);
    void OnDefaults();
    DECLARE_MESSAGE_MAP()

private:
    void StoreColorEffect(CPreviewDetail& setup);
    void StoreMosaic(CPreviewDetail& setup);
    void ShowColorEffect(const CPreviewDetail& setup);
    void ShowMosaic(const CPreviewDetail& setup);
};
