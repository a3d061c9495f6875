// CCellAnimeOptionBar: the rebar of an animation window.
#include "CellAnimeOptionBar.h"

#include "AnimeFrameCalc.h"
#include "CellAnimeChildFrmBase.h"
#include "CellAnimeListBase.h"
#include "CellDocBase.h"
#include "OptionBarBands.h"

#include "framework/ToolBarEx.h"
#include "res/AnimeWindowIds.h"

#include <algorithm>
#include <vector>

// Builds the toolbars of an animation window, lays two combo boxes and an edit box over places in
// them, and passes choices on to the frame and its panes. CreateBands makes the controls; the
// other methods test the window handles and so can be called before it. A choice in the animation
// combo moves the list pane's cursor, the list passes the row to the frame, and the frame's
// SelectAnimation comes back through SetCurrentAnimation. The chosen index is kept in
// m_currentAnimation as well as in the combo.
IMPLEMENT_DYNAMIC(CCellAnimeOptionBar, CReBar)

BEGIN_MESSAGE_MAP(CCellAnimeOptionBar, CReBar)
    ON_CBN_SELCHANGE(ID_ANIME_COMBO, &CCellAnimeOptionBar::OnAnimationSelChange)
    ON_CBN_SELCHANGE(ID_ANIME_CALC_METHOD, &CCellAnimeOptionBar::OnMethodSelChange)
END_MESSAGE_MAP()

namespace {

const int kAnimationComboWidth = 110;
// The narrowest the method combo gets; it widens for longer method names.
const int kMethodComboWidth = 64;
const int kArgumentWidth = 40;
const int kComboDrop = 100;

// The width the method combo needs to show its longest method name.
int MethodComboWidth()
{
    std::vector<CString> names;
    for (int m = 0; m < AnimeFrameCalc::MethodCount; ++m)
        names.push_back(CString::FromResource(AnimeFrameCalc::Method(m).nameId));
    return ComboWidthFor(names, kMethodComboWidth);
}

}  // namespace

CCellAnimeOptionBar::CCellAnimeOptionBar() = default;

CCellAnimeOptionBar::~CCellAnimeOptionBar() = default;

// Uses the owner, not the parent, and gives null when the owner is not an animation window.
CCellAnimeChildFrmBase* CCellAnimeOptionBar::GetAnimeFrame() const
{
    return dynamic_cast<CCellAnimeChildFrmBase*>(GetOwner());
}

BOOL CCellAnimeOptionBar::CreateBar(CToolBar& bar, UINT resource, UINT barId)
{
    const DWORD style =
        WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    if (!CreateMaskedToolBar(&bar, resource, this, TBSTYLE_FLAT, style, kImageMask, CRect(0, 0, 0, 0), barId,
                             FALSE))
        return FALSE;
    // The buttons' commands go to the frame, through this bar.
    bar.SetOwner(this);
    return TRUE;
}

// Returns 1 when all five bars stand and 0 at the first failure, leaving what was already created
// in the members. Each bar is made before the control that sits on it, and the bands are added
// last.
int CCellAnimeOptionBar::CreateBands(UINT itemWindowCommand, int calcMethod)
{
    if (GetSafeHwnd() == nullptr)
        return 0;
    if (!CreateBar(m_animationBar, IDR_ANIME_ANIMATION_BAR, 256) ||
        !CreateComboOverCommand(m_animationBar, m_animationCombo, ID_ANIME_COMBO, kAnimationComboWidth,
                                kComboDrop))
        return 0;
    if (!CreateBar(m_sequenceBar, IDR_ANIME_SEQUENCE_BAR, 257))
        return 0;
    if (!CreateBar(m_calcBar, IDR_ANIME_CALC_BAR, 259) ||
        !CreateComboOverCommand(m_calcBar, m_methodCombo, ID_ANIME_CALC_METHOD, MethodComboWidth(),
                                kComboDrop))
        return 0;
    // Names go in by method number, so the combo index can be used directly as the method in
    // GetCalculation and StoreCalcMethod.
    for (int m = 0; m < AnimeFrameCalc::MethodCount; ++m)
        m_methodCombo.AddString(CString::FromResource(AnimeFrameCalc::Method(m).nameId));
    // A method outside the table, such as -1, falls back to entry 0.
    m_methodCombo.SetCurSel(calcMethod >= 0 && calcMethod < AnimeFrameCalc::MethodCount ? calcMethod : 0);
    const int argumentPlace = m_calcBar.CommandToIndex(ID_ANIME_CALC_ARGUMENT);
    if (argumentPlace < 0)
        return 0;
    // Turns the button into a separator, for which the last argument is a width. This must come
    // before GetItemRect, which then returns the widened place; less one pixel on each side, 40
    // leaves 38 for the edit box.
    m_calcBar.SetButtonInfo(argumentPlace, ID_ANIME_CALC_ARGUMENT, TBBS_SEPARATOR, kArgumentWidth);
    CRect rect;
    m_calcBar.GetItemRect(argumentPlace, &rect);
    rect.DeflateRect(1, 1);
    if (!m_argumentEdit.CreateEx(WS_EX_CLIENTEDGE, "EDIT", nullptr,
                                 WS_CHILD | WS_VISIBLE | ES_RIGHT | ES_AUTOHSCROLL, rect, &m_calcBar,
                                 ID_ANIME_CALC_ARGUMENT))
        return 0;
    m_argumentEdit.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
    if (!CreateBar(m_itemWindowBar, IDR_ANIME_CELL_WINDOW_BAR, 258))
        return 0;
    if (itemWindowCommand != ID_ANIME_OPEN_CELL_WINDOW) {
        UINT id, style;
        int image;
        // Reads style and image back so that only the command of the first button changes.
        m_itemWindowBar.GetButtonInfo(0, id, style, image);
        m_itemWindowBar.SetButtonInfo(0, itemWindowCommand, style, image);
    }
    if (!CreateBar(m_playBar, IDR_ANIME_PLAY_BAR, 260))
        return 0;
    const DWORD band = RBBS_NOGRIPPER;
    // The order of these calls fixes the band indexes. The play bar comes fifth and so gets index
    // 4, which MaximizePlayBand relies on.
    if (!AddBar(&m_animationBar, nullptr, nullptr, band) ||
        !AddBar(&m_sequenceBar, CString::FromResource(IDS_ANIME_BAND_SEQUENCE), nullptr, band) ||
        !AddBar(&m_calcBar, CString::FromResource(IDS_ANIME_BAND_CALC), nullptr, band) ||
        !AddBar(&m_itemWindowBar, nullptr, nullptr, band) || !AddBar(&m_playBar, nullptr, nullptr, band))
        return 0;
    // The user narrows and widens the window: bands that wrapped come back into one row
    // instead of the first row keeping the room the wrapped ones left.
    SetRejoinOnResize(true);
    MaximizePlayBand();
    return 1;
}

void CCellAnimeOptionBar::MaximizePlayBand()
{
    // Index 4 exists only once there are more than four bands.
    if (GetSafeHwnd() != nullptr && GetReBarCtrl().GetBandCount() > 4)
        GetReBarCtrl().MaximizeBand(4);
}

void CCellAnimeOptionBar::ClearAnimationNames()
{
    if (m_animationCombo.GetSafeHwnd() != nullptr)
        m_animationCombo.ResetContent();
}

void CCellAnimeOptionBar::AddAnimationName(const char* label)
{
    if (m_animationCombo.GetSafeHwnd() != nullptr)
        m_animationCombo.AddString(label ? label : "");
}

// SetCurSel sends no CBN_SELCHANGE, so setting the index here does not run OnAnimationSelChange
// and start the selection over. The member is set even when the combo does not exist yet.
void CCellAnimeOptionBar::SetCurrentAnimation(int index)
{
    if (m_animationCombo.GetSafeHwnd() != nullptr)
        m_animationCombo.SetCurSel(index);
    m_currentAnimation = index;
}

// Returns 0 and leaves both arguments untouched until the controls exist. With no entry chosen,
// method comes back as -1.
int CCellAnimeOptionBar::GetCalculation(int& method, CString& argument) const
{
    if (m_methodCombo.GetSafeHwnd() == nullptr || m_argumentEdit.GetSafeHwnd() == nullptr)
        return 0;
    method = m_methodCombo.GetCurSel();
    m_argumentEdit.GetWindowText(argument);
    return 1;
}

void CCellAnimeOptionBar::SetCalculation(int method, const char* argument)
{
    if (m_methodCombo.GetSafeHwnd() == nullptr || m_argumentEdit.GetSafeHwnd() == nullptr)
        return;
    m_methodCombo.SetCurSel(method);
    m_argumentEdit.SetWindowText(argument ? argument : "");
}

void CCellAnimeOptionBar::ShowPlayImages(bool playing)
{
    // Stored before the handle test, so the state is kept even without a play bar.
    m_showingPlaying = playing;
    if (m_playBar.GetSafeHwnd() == nullptr)
        return;
    ReplaceToolBarImages(&m_playBar, playing ? IDR_ANIME_PLAYING_BAR : IDR_ANIME_PLAY_BAR, kImageMask);
    m_playBar.Invalidate();
}

void CCellAnimeOptionBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CCellAnimeChildFrmBase* frame = GetAnimeFrame();
    CCellDocBase* doc = frame != nullptr ? frame->GetAnimationDocument() : nullptr;
    const BOOL ready = doc != nullptr && doc->IsLinkReady();
    // Calls EnableWindow only on a real change, since command updates run over and over. Both
    // sides are compared with FALSE first because a BOOL may be nonzero without being 1.
    auto enable = [](CWnd& wnd, BOOL on) {
        if (wnd.GetSafeHwnd() != nullptr && (wnd.IsWindowEnabled() != FALSE) != (on != FALSE))
            wnd.EnableWindow(on);
    };
    enable(m_animationCombo, ready);
    enable(m_methodCombo, ready);
    const int method = m_methodCombo.GetSafeHwnd() != nullptr ? m_methodCombo.GetCurSel() : -1;
    // The argument box is open only for a method that takes an argument, and only while the
    // document's links are ready.
    enable(m_argumentEdit, ready && AnimeFrameCalc::NeedsArgument(method));
    CReBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
}

void CCellAnimeOptionBar::OnAnimationSelChange()
{
    CCellAnimeChildFrmBase* frame = GetAnimeFrame();
    CCellAnimeListBase* list = frame != nullptr ? frame->GetListPane() : nullptr;
    if (list == nullptr)
        return;
    // Goes through the list and not straight to the frame, so that the list's cursor and the
    // current animation stay together.
    list->MoveCursorTo(m_animationCombo.GetCurSel(), TRUE);
    list->Invalidate(FALSE);
}

void CCellAnimeOptionBar::OnMethodSelChange()
{
    CCellAnimeChildFrmBase* frame = GetAnimeFrame();
    if (frame != nullptr)
        frame->StoreCalcMethod(m_methodCombo.GetCurSel());
}
