// CPreviewDetailEffectPage: controls, transfer, enabling rules and events of the Effect page.
#include "preview/PreviewDetailEffectPage.h"

#include "platform/DataExchange.h"
#include "preview/PreviewDetailView.h"
#include "preview/PreviewDoc.h"
#include "preview/PreviewPageChecks.h"
#include "res/PreviewEffectPageIds.h"

// Moves the colour effect and mosaic settings between the page's controls and a setup model, one
// section at a time. Control events end in a store of their section, and those that govern other
// controls bring an enabling rule along; the view's hooks reach the same Store and Show methods
// through section bits. Most settings are state bits of the effect item, but the OBJ targets live
// in the cell item and the backdrop targets in the group. Enabling is nested: a master box first,
// then the effect kind or the BG and OBJ mosaic boxes. Layer controls are addressed as a first ID
// plus the layer number, so those IDs must stay consecutive.
IMPLEMENT_DYNAMIC(CPreviewDetailEffectPage, CPreviewDetailSettingsPage)

BEGIN_MESSAGE_MAP(CPreviewDetailEffectPage, CPreviewDetailSettingsPage)
    ON_BN_CLICKED(IDC_EFFECT_ON, &CPreviewDetailEffectPage::OnEffectClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_EFFECT_ALPHA, IDC_EFFECT_DARKER,
                     &CPreviewDetailEffectPage::OnEffectKindClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_EFFECT_FIRST_BG0, IDC_EFFECT_SECOND_BACKDROP,
                     &CPreviewDetailEffectPage::OnEffectControlChanged)
    ON_CONTROL_RANGE(CBN_CLOSEUP, IDC_EFFECT_ALPHA_FIRST, IDC_EFFECT_BRIGHTNESS,
                     &CPreviewDetailEffectPage::OnEffectControlChanged)
    ON_BN_CLICKED(IDC_MOSAIC_ON, &CPreviewDetailEffectPage::OnMosaicClicked)
    ON_BN_CLICKED(IDC_MOSAIC_BG, &CPreviewDetailEffectPage::OnBgMosaicClicked)
    ON_BN_CLICKED(IDC_MOSAIC_OBJ, &CPreviewDetailEffectPage::OnObjMosaicClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_MOSAIC_BG0, IDC_MOSAIC_BG0 + 3,
                     &CPreviewDetailEffectPage::OnMosaicLayerClicked)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_MOSAIC_BG_X, IDC_MOSAIC_BG_Y,
                     &CPreviewDetailEffectPage::OnMosaicSizeChanged)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_MOSAIC_OBJ_X, IDC_MOSAIC_OBJ_Y,
                     &CPreviewDetailEffectPage::OnMosaicSizeChanged)
    ON_BN_CLICKED(IDC_EFFECT_DEFAULTS, &CPreviewDetailEffectPage::OnDefaults)
END_MESSAGE_MAP()

namespace {
// State bits of the effect item.
const DWORD kEffectOn = 0x1;
// A two-bit field holding the kind shifted left by one: alpha blending (1) is 0x2, brighter (2) is
// 0x4, darker (3) is 0x6.
const DWORD kEffectKindMask = 0x6;
const DWORD kMosaicOn = 0x8;
const DWORD kBgMosaicOn = 0x10;
const DWORD kObjMosaicOn = 0x20;
// While this bit is set the page reads and writes the per-layer flags in bits 20-31; while it is
// clear it leaves them alone.
const DWORD kPerBgNumber = 0x80000;
// A layer's flag is the shift plus its BG number: BG2 as second target is bit 24 + 2 = 26, or
// 0x4000000. The three groups of four bits must not overlap.
const int kFirstTargetShift = 20;
const int kSecondTargetShift = 24;
// BG3 lands on bit 31 here, which is why the flags are built from the unsigned 1u.
const int kBgMosaicShift = 28;
// OBJ layer and BG group bits of the targets.
const DWORD kObjFirstTarget = 0x8;
const DWORD kObjSecondTarget = 0x10;
// These two belong to the group item, the two above to the cell item. The value 0x8 means first
// target in the cell but second target in the group, so the constants cannot be swapped between
// items.
const DWORD kBackdropFirstTarget = 0x4;
const DWORD kBackdropSecondTarget = 0x8;

// The radio of each effect kind 0-3.
const int kKindRadios[4] = {IDC_EFFECT_NONE, IDC_EFFECT_ALPHA, IDC_EFFECT_BRIGHTER, IDC_EFFECT_DARKER};
// The controls the colour effect kind enables beyond its radios.
const std::initializer_list<int> kTargetControls = {IDC_EFFECT_TARGET_GROUP, IDC_EFFECT_FIRST_LABEL};
// The second target's label is listed here and not with the target controls, because only alpha
// blending uses a second target.
const std::initializer_list<int> kAlphaControls = {IDC_EFFECT_SECOND_LABEL,       IDC_EFFECT_ALPHA_GROUP,
                                                   IDC_EFFECT_ALPHA_FIRST_LABEL,  IDC_EFFECT_ALPHA_FIRST,
                                                   IDC_EFFECT_ALPHA_SECOND_LABEL, IDC_EFFECT_ALPHA_SECOND};
const std::initializer_list<int> kBrightnessControls = {IDC_EFFECT_BRIGHTNESS_GROUP, IDC_EFFECT_BRIGHTNESS};
const std::initializer_list<int> kBgMosaicControls = {IDC_MOSAIC_BG_X_LABEL, IDC_MOSAIC_BG_X,
                                                      IDC_MOSAIC_BG_Y_LABEL, IDC_MOSAIC_BG_Y};
const std::initializer_list<int> kObjMosaicControls = {IDC_MOSAIC_OBJ_X_LABEL, IDC_MOSAIC_OBJ_X,
                                                       IDC_MOSAIC_OBJ_Y_LABEL, IDC_MOSAIC_OBJ_Y};
const int kFactorCombos[3] = {IDC_EFFECT_ALPHA_FIRST, IDC_EFFECT_ALPHA_SECOND, IDC_EFFECT_BRIGHTNESS};
}  // namespace

CPreviewDetailEffectPage::CPreviewDetailEffectPage(CWnd* pView)
    : CPreviewDetailSettingsPage(IDD_PREVIEW_EFFECT_PAGE, pView)
{}

// Only attaches the member objects to their controls. No setting is moved here: the Store and Show
// methods do that by control ID.
void CPreviewDetailEffectPage::DoDataExchange(CDataExchange* pDX)
{
    CPreviewDetailSettingsPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EFFECT_ON, m_effectCheck);
    // Goes through kKindRadios so that m_effectKind[k] is the radio of kind k, whatever the order
    // of the IDs.
    for (int kind = 0; kind < 4; ++kind)
        DDX_Control(pDX, kKindRadios[kind], m_effectKind[kind]);
    DDX_Control(pDX, IDC_EFFECT_TARGET_GROUP, m_targetGroup);
    DDX_Control(pDX, IDC_EFFECT_FIRST_LABEL, m_firstTargetLabel);
    DDX_Control(pDX, IDC_EFFECT_SECOND_LABEL, m_secondTargetLabel);
    // In each column the IDs run BG0-BG3, OBJ, backdrop, so layer 4 is the OBJ layer and layer 5
    // the backdrop.
    for (int layer = 0; layer < 6; ++layer) {
        DDX_Control(pDX, IDC_EFFECT_FIRST_BG0 + layer, m_targets[layer][0]);
        DDX_Control(pDX, IDC_EFFECT_SECOND_BG0 + layer, m_targets[layer][1]);
    }
    DDX_Control(pDX, IDC_EFFECT_ALPHA_GROUP, m_alphaGroup);
    DDX_Control(pDX, IDC_EFFECT_ALPHA_FIRST_LABEL, m_alphaFirstLabel);
    DDX_Control(pDX, IDC_EFFECT_ALPHA_SECOND_LABEL, m_alphaSecondLabel);
    DDX_Control(pDX, IDC_EFFECT_ALPHA_FIRST, m_alphaFactors[0]);
    DDX_Control(pDX, IDC_EFFECT_ALPHA_SECOND, m_alphaFactors[1]);
    DDX_Control(pDX, IDC_EFFECT_BRIGHTNESS_GROUP, m_brightnessGroup);
    DDX_Control(pDX, IDC_EFFECT_BRIGHTNESS, m_brightnessFactor);
    DDX_Control(pDX, IDC_MOSAIC_ON, m_mosaicCheck);
    DDX_Control(pDX, IDC_MOSAIC_BG, m_bgMosaicCheck);
    DDX_Control(pDX, IDC_MOSAIC_BG_X_LABEL, m_bgMosaicXLabel);
    DDX_Control(pDX, IDC_MOSAIC_BG_X, m_bgMosaicX);
    DDX_Control(pDX, IDC_MOSAIC_BG_Y_LABEL, m_bgMosaicYLabel);
    DDX_Control(pDX, IDC_MOSAIC_BG_Y, m_bgMosaicY);
    for (int layer = 0; layer < 4; ++layer)
        DDX_Control(pDX, IDC_MOSAIC_BG0 + layer, m_bgMosaicLayers[layer]);
    DDX_Control(pDX, IDC_MOSAIC_OBJ, m_objMosaicCheck);
    DDX_Control(pDX, IDC_MOSAIC_OBJ_X_LABEL, m_objMosaicXLabel);
    DDX_Control(pDX, IDC_MOSAIC_OBJ_X, m_objMosaicX);
    DDX_Control(pDX, IDC_MOSAIC_OBJ_Y_LABEL, m_objMosaicYLabel);
    DDX_Control(pDX, IDC_MOSAIC_OBJ_Y, m_objMosaicY);
    DDX_Control(pDX, IDC_EFFECT_DEFAULTS, m_defaultsButton);
}

// ---- the view's hooks -------------------------------------------------------------------------

void CPreviewDetailEffectPage::SetUpControls()
{
    for (int id : kFactorCombos) {
        CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(id));
        if (combo == nullptr)
            continue;
        // Emptying the list first keeps a repeated call from doubling the entries.
        combo->ResetContent();
        // Entries are added in rising order so that an entry's index is its numerator: index 0
        // reads "0 / 16" and index 16 reads "16 / 16". The Store and Show methods use the index
        // directly as the coefficient, so the lists must keep this order.
        for (int factor = 0; factor < FactorCount; ++factor) {
            CString text;
            text.Format("%d / %d", factor, FactorCount - 1);
            combo->AddString(text);
        }
    }
}

void CPreviewDetailEffectPage::ResetControls()
{
    CheckDlgButton(IDC_EFFECT_ON, BST_UNCHECKED);
    // Kind 0 is checked rather than none at all, so the blank page still shows a valid choice.
    for (int kind = 0; kind < 4; ++kind)
        CheckDlgButton(kKindRadios[kind], kind == 0 ? BST_CHECKED : BST_UNCHECKED);
    // One range spans both target columns, from the first BG0 box to the second backdrop box.
    UncheckPageRange(*this, IDC_EFFECT_FIRST_BG0, IDC_EFFECT_SECOND_BACKDROP);
    for (int id : kFactorCombos)
        SendDlgItemMessage(id, CB_SETCURSEL, 0);
    CheckDlgButton(IDC_MOSAIC_ON, BST_UNCHECKED);
    CheckDlgButton(IDC_MOSAIC_BG, BST_UNCHECKED);
    SetDlgItemText(IDC_MOSAIC_BG_X, "");
    SetDlgItemText(IDC_MOSAIC_BG_Y, "");
    UncheckPageRange(*this, IDC_MOSAIC_BG0, IDC_MOSAIC_OBJ);
    SetDlgItemText(IDC_MOSAIC_OBJ_X, "");
    SetDlgItemText(IDC_MOSAIC_OBJ_Y, "");
}

void CPreviewDetailEffectPage::EnableControls(BOOL enable)
{
    // The master boxes and the defaults button are set first; the two update methods then work out
    // the state of everything beneath them.
    EnablePageItems(*this, {IDC_EFFECT_ON, IDC_MOSAIC_ON, IDC_EFFECT_DEFAULTS}, enable);
    UpdateEffectControls();
    UpdateMosaicControls();
}

// The bits are tested separately, so one call can store both sections, and bits of other pages'
// sections do nothing here.
void CPreviewDetailEffectPage::StoreSectionsInto(UINT mask, CPreviewDetail& setup)
{
    if (mask & SectionColorEffect)
        StoreColorEffect(setup);
    if (mask & SectionMosaic)
        StoreMosaic(setup);
}

// The Show methods set values and checks but run no enabling rule; that is left to EnableControls
// and the Update methods.
void CPreviewDetailEffectPage::ShowSectionsOf(UINT mask, const CPreviewDetail& setup)
{
    if (mask & SectionColorEffect)
        ShowColorEffect(setup);
    if (mask & SectionMosaic)
        ShowMosaic(setup);
}

// ---- transfer -----------------------------------------------------------------------------

void CPreviewDetailEffectPage::StoreColorEffect(CPreviewDetail& setup)
{
    CPreviewEffectItem& effect = setup.m_effect;
    StorePageCheck(*this, IDC_EFFECT_ON, effect, kEffectOn);
    // Only kinds 1-3 are looked for, so the "none" radio and a group with nothing checked both
    // store 0. With "brighter" checked, k is 2 and the stored bits are 2 << 1 = 0x4.
    DWORD kind = 0;
    for (int k = 1; k < 4; ++k)
        if (IsPageChecked(*this, kKindRadios[k]))
            kind = (DWORD)k << 1;
    // The mask covers both bits of the field, so the old kind is cleared; merely adding bits would
    // turn 0x2 followed by 0x4 into 0x6, which is darker.
    effect.ModifyState(kEffectKindMask, kind);
    // Without the bit, the layer flags in the item stay as they were, whatever the boxes show.
    if (effect.HasState(kPerBgNumber)) {
        for (int n = 0; n < 4; ++n) {
            StorePageCheck(*this, IDC_EFFECT_FIRST_BG0 + n, effect, 1u << (kFirstTargetShift + n));
            StorePageCheck(*this, IDC_EFFECT_SECOND_BG0 + n, effect, 1u << (kSecondTargetShift + n));
        }
    }
    // These four flags lie outside the effect item, so resetting that item does not clear them;
    // ResetEffectSettings clears them separately.
    StorePageCheck(*this, IDC_EFFECT_FIRST_OBJ, setup.m_cell, kObjFirstTarget);
    StorePageCheck(*this, IDC_EFFECT_SECOND_OBJ, setup.m_cell, kObjSecondTarget);
    StorePageCheck(*this, IDC_EFFECT_FIRST_BACKDROP, setup.m_group, kBackdropFirstTarget);
    StorePageCheck(*this, IDC_EFFECT_SECOND_BACKDROP, setup.m_group, kBackdropSecondTarget);
    // The selected index is the coefficient. With nothing selected CB_GETCURSEL gives -1, which is
    // stored as it is; CB_SETCURSEL with -1 shows an empty selection again.
    effect.m_alphaCoefficient0 = (int)SendDlgItemMessage(IDC_EFFECT_ALPHA_FIRST, CB_GETCURSEL);
    effect.m_alphaCoefficient1 = (int)SendDlgItemMessage(IDC_EFFECT_ALPHA_SECOND, CB_GETCURSEL);
    effect.m_brightCoefficient = (int)SendDlgItemMessage(IDC_EFFECT_BRIGHTNESS, CB_GETCURSEL);
}

// Rewrites the whole section from the controls, whichever of them changed, so every mosaic control
// must hold its proper value when this runs.
void CPreviewDetailEffectPage::StoreMosaic(CPreviewDetail& setup)
{
    CPreviewEffectItem& effect = setup.m_effect;
    StorePageCheck(*this, IDC_MOSAIC_ON, effect, kMosaicOn);
    StorePageCheck(*this, IDC_MOSAIC_BG, effect, kBgMosaicOn);
    effect.m_bgMosaicSizeX = GetPageEditNumber(*this, IDC_MOSAIC_BG_X);
    effect.m_bgMosaicSizeY = GetPageEditNumber(*this, IDC_MOSAIC_BG_Y);
    if (effect.HasState(kPerBgNumber))
        for (int n = 0; n < 4; ++n)
            StorePageCheck(*this, IDC_MOSAIC_BG0 + n, effect, 1u << (kBgMosaicShift + n));
    StorePageCheck(*this, IDC_MOSAIC_OBJ, effect, kObjMosaicOn);
    effect.m_objMosaicSizeX = GetPageEditNumber(*this, IDC_MOSAIC_OBJ_X);
    effect.m_objMosaicSizeY = GetPageEditNumber(*this, IDC_MOSAIC_OBJ_Y);
}

void CPreviewDetailEffectPage::ShowColorEffect(const CPreviewDetail& setup)
{
    const CPreviewEffectItem& effect = setup.m_effect;
    ShowPageCheck(*this, IDC_EFFECT_ON, effect, kEffectOn);
    // Undoes the shift made in StoreColorEffect: a state of 0x7 masks to 0x6 and gives kind 3,
    // darker, with the effect switched on.
    const int kind = (int)((effect.GetState() & kEffectKindMask) >> 1);
    // Each radio is set explicitly because CheckDlgButton does not clear the others of its group.
    for (int k = 0; k < 4; ++k)
        CheckDlgButton(kKindRadios[k], k == kind ? BST_CHECKED : BST_UNCHECKED);
    if (effect.HasState(kPerBgNumber)) {
        for (int n = 0; n < 4; ++n) {
            ShowPageCheck(*this, IDC_EFFECT_FIRST_BG0 + n, effect, 1u << (kFirstTargetShift + n));
            ShowPageCheck(*this, IDC_EFFECT_SECOND_BG0 + n, effect, 1u << (kSecondTargetShift + n));
        }
    }
    ShowPageCheck(*this, IDC_EFFECT_FIRST_OBJ, setup.m_cell, kObjFirstTarget);
    ShowPageCheck(*this, IDC_EFFECT_SECOND_OBJ, setup.m_cell, kObjSecondTarget);
    ShowPageCheck(*this, IDC_EFFECT_FIRST_BACKDROP, setup.m_group, kBackdropFirstTarget);
    ShowPageCheck(*this, IDC_EFFECT_SECOND_BACKDROP, setup.m_group, kBackdropSecondTarget);
    SendDlgItemMessage(IDC_EFFECT_ALPHA_FIRST, CB_SETCURSEL, (WPARAM)effect.m_alphaCoefficient0);
    SendDlgItemMessage(IDC_EFFECT_ALPHA_SECOND, CB_SETCURSEL, (WPARAM)effect.m_alphaCoefficient1);
    SendDlgItemMessage(IDC_EFFECT_BRIGHTNESS, CB_SETCURSEL, (WPARAM)effect.m_brightCoefficient);
}

void CPreviewDetailEffectPage::ShowMosaic(const CPreviewDetail& setup)
{
    // Each size edit stores the whole section when it changes: the values are taken before
    // the first edit is written.
    const CPreviewEffectItem& effect = setup.m_effect;
    // The effect item is a reference into the model, so a store set off by one edit could
    // overwrite sizes not yet shown. Say BG X is being written while the BG Y edit still reads 7:
    // the model's Y could become 7, but sizes[1] keeps the right value.
    const int sizes[4] = {effect.m_bgMosaicSizeX, effect.m_bgMosaicSizeY, effect.m_objMosaicSizeX,
                          effect.m_objMosaicSizeY};
    ShowPageCheck(*this, IDC_MOSAIC_ON, effect, kMosaicOn);
    ShowPageCheck(*this, IDC_MOSAIC_BG, effect, kBgMosaicOn);
    if (effect.HasState(kPerBgNumber))
        for (int n = 0; n < 4; ++n)
            ShowPageCheck(*this, IDC_MOSAIC_BG0 + n, effect, 1u << (kBgMosaicShift + n));
    ShowPageCheck(*this, IDC_MOSAIC_OBJ, effect, kObjMosaicOn);
    // Must be in the same order as sizes, since the loop pairs the two arrays by index.
    const int edits[4] = {IDC_MOSAIC_BG_X, IDC_MOSAIC_BG_Y, IDC_MOSAIC_OBJ_X, IDC_MOSAIC_OBJ_Y};
    for (int i = 0; i < 4; ++i)
        SetPageEditNumber(*this, edits[i], sizes[i]);
}

// ---- enabling and clamps ------------------------------------------------------------------

void CPreviewDetailEffectPage::UpdateEffectControls()
{
    // With the master on, the effect kind decides about the target and factor controls, and the
    // early return keeps the disabling below from undoing that. With it off, everything beneath is
    // disabled without looking at the radios.
    const bool on = IsPageMasterOn(*this, IDC_EFFECT_ON);
    for (int id : kKindRadios)
        EnablePageItems(*this, {id}, on);
    if (on) {
        UpdateEffectKindControls();
        return;
    }
    EnablePageItems(*this, kTargetControls, FALSE);
    EnablePageItemRange(*this, IDC_EFFECT_FIRST_BG0, IDC_EFFECT_SECOND_BACKDROP, FALSE);
    EnablePageItems(*this, kAlphaControls, FALSE);
    EnablePageItems(*this, kBrightnessControls, FALSE);
}

void CPreviewDetailEffectPage::UpdateEffectKindControls()
{
    // Alpha blending enables both target columns and its two factors, brighter and darker the
    // first column and the brightness factor, "none" nothing. Going from alpha to brighter thus
    // keeps the first column and disables the second.
    const bool alpha = IsPageChecked(*this, IDC_EFFECT_ALPHA);
    const bool brightness =
        IsPageChecked(*this, IDC_EFFECT_BRIGHTER) || IsPageChecked(*this, IDC_EFFECT_DARKER);
    EnablePageItems(*this, kTargetControls, alpha || brightness);
    EnablePageItemRange(*this, IDC_EFFECT_FIRST_BG0, IDC_EFFECT_FIRST_BACKDROP, alpha || brightness);
    EnablePageItemRange(*this, IDC_EFFECT_SECOND_BG0, IDC_EFFECT_SECOND_BACKDROP, alpha);
    EnablePageItems(*this, kAlphaControls, alpha);
    EnablePageItems(*this, kBrightnessControls, brightness);
}

void CPreviewDetailEffectPage::UpdateMosaicControls()
{
    const bool on = IsPageMasterOn(*this, IDC_MOSAIC_ON);
    EnablePageItems(*this, {IDC_MOSAIC_BG, IDC_MOSAIC_OBJ}, on);
    // The BG and OBJ boxes decide for their own controls only while the master is on; otherwise
    // all of these are disabled, whatever the two boxes show.
    if (on) {
        UpdateBgMosaicControls();
        UpdateObjMosaicControls();
        return;
    }
    EnablePageItems(*this, kBgMosaicControls, FALSE);
    EnablePageItemRange(*this, IDC_MOSAIC_BG0, IDC_MOSAIC_BG0 + 3, FALSE);
    EnablePageItems(*this, kObjMosaicControls, FALSE);
}

void CPreviewDetailEffectPage::UpdateBgMosaicControls()
{
    // Reads only its own box, not the "Mosaic" master; UpdateMosaicControls calls it only while
    // the master is on.
    const bool on = IsPageChecked(*this, IDC_MOSAIC_BG);
    EnablePageItems(*this, kBgMosaicControls, on);
    EnablePageItemRange(*this, IDC_MOSAIC_BG0, IDC_MOSAIC_BG0 + 3, on);
}

void CPreviewDetailEffectPage::UpdateObjMosaicControls()
{
    EnablePageItems(*this, kObjMosaicControls, IsPageChecked(*this, IDC_MOSAIC_OBJ));
}

void CPreviewDetailEffectPage::ResetEffectSettings()
{
    ShowDefaults(
        SectionColorEffect | SectionMosaic,
        [](CPreviewDetail& setup) {
            // Just the target bits are in the masks, so the other state of the group and the cell
            // is kept.
            setup.m_group.ModifyState(kBackdropFirstTarget | kBackdropSecondTarget, 0);
            setup.m_cell.ModifyState(kObjFirstTarget | kObjSecondTarget, 0);
            setup.m_effect.Reset();
        },
        [this] {
            // The rules read the check boxes, so they fit the defaults only once those are on the
            // page.
            UpdateEffectControls();
            UpdateMosaicControls();
            UpdateBgMosaicControls();
            UpdateObjMosaicControls();
        });
}

// ---- events -------------------------------------------------------------------------------

void CPreviewDetailEffectPage::OnEffectClicked()
{
    RuleThenStore([this] { UpdateEffectControls(); }, SectionColorEffect);
}

void CPreviewDetailEffectPage::OnEffectKindClicked(UINT)
{
    RuleThenStore([this] { UpdateEffectKindControls(); }, SectionColorEffect);
}

// Shared by the target boxes and the three factor lists. None of them decides whether another
// control is enabled, so no rule is run.
void CPreviewDetailEffectPage::OnEffectControlChanged(UINT) { Store(SectionColorEffect); }

void CPreviewDetailEffectPage::OnMosaicClicked()
{
    // Disabling does not uncheck or empty anything, so the section is stored with its sizes and
    // layer boxes even when the master goes off.
    RuleThenStore([this] { UpdateMosaicControls(); }, SectionMosaic);
}

void CPreviewDetailEffectPage::OnBgMosaicClicked()
{
    RuleThenStore([this] { UpdateBgMosaicControls(); }, SectionMosaic);
}

void CPreviewDetailEffectPage::OnObjMosaicClicked()
{
    RuleThenStore([this] { UpdateObjMosaicControls(); }, SectionMosaic);
}

void CPreviewDetailEffectPage::OnMosaicLayerClicked(UINT) { Store(SectionMosaic); }

void CPreviewDetailEffectPage::OnMosaicSizeChanged(UINT id)
{
    // The range check concerns only the edit that changed, so 15 is accepted and 16 is not, while
    // the section named is the whole mosaic section.
    CheckThenStore(static_cast<int>(id), 0, MaxMosaicSize, SectionMosaic);
}

void CPreviewDetailEffectPage::OnDefaults() { ResetEffectSettings(); }
