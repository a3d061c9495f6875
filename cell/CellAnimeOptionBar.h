// CCellAnimeOptionBar: the bar across the top of an animation window, a rebar of five tool
// bar bands: the animation combo with the previous / next and add / insert / delete
// animation buttons, the frame buttons ("SEQ:"), the calculation tool ("Calc:": the
// method combo, the argument edit and the apply button), the button that moves to the
// item window, and the play bar whose images show whether the window plays. It keeps the
// index of the window's animation.
#pragma once

#include "platform/Controls.h"
#include "platform/ReBar.h"
#include "platform/ToolBar.h"

class CCellAnimeChildFrmBase;

class CCellAnimeOptionBar : public CReBar
{
    DECLARE_DYNAMIC(CCellAnimeOptionBar)
public:
    // The transparent colour of the bars' images.
    static const COLORREF kImageMask = RGB(0, 128, 0);

    CCellAnimeOptionBar();
    ~CCellAnimeOptionBar() override;

    // Builds the controls and the five bands on the created rebar; itemWindowCommand is the
    // command of the button that moves to the item window, calcMethod the method to show.
    // 0 when a bar or control cannot be created.
    virtual int CreateBands(UINT itemWindowCommand, int calcMethod);
    // The animation combo.
    virtual void ClearAnimationNames();
    virtual void AddAnimationName(const char* label);
    // Selects the combo entry and stores the index as the window's animation.
    virtual void SetCurrentAnimation(int index);
    int GetCurrentAnimation() const { return m_currentAnimation; }
    // The calculation method chosen and the argument text; 0 when either control has no
    // window.
    virtual int GetCalculation(int& method, CString& argument) const;
    virtual void SetCalculation(int method, const char* argument);
    // Reloads the play bar's images: the playing set or the stopped set.
    void ShowPlayImages(bool playing);
    // Whether the play bar shows its playing images.
    bool IsShowingPlayImages() const { return m_showingPlaying; }
    // Gives the play bar's band the rest of the row.
    void MaximizePlayBand();

    CComboBox& GetAnimationCombo() { return m_animationCombo; }
    CComboBox& GetMethodCombo() { return m_methodCombo; }
    CEdit& GetArgumentEdit() { return m_argumentEdit; }
    CToolBar& GetPlayBar() { return m_playBar; }

    // The controls follow the frame's link state; then the bands' buttons.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    // The frame the bar belongs to (the owner), or nullptr.
    CCellAnimeChildFrmBase* GetAnimeFrame() const;
    // A flat tool bar of the resource (images with the bar's transparent colour).
    BOOL CreateBar(CToolBar& bar, UINT resource, UINT barId);
    void OnAnimationSelChange();
    void OnMethodSelChange();
    DECLARE_MESSAGE_MAP()

    CComboBox m_animationCombo;
    CToolBar m_animationBar;
    CToolBar m_sequenceBar;
    CToolBar m_calcBar;
    CComboBox m_methodCombo;
    CEdit m_argumentEdit;
    CToolBar m_itemWindowBar;
    CToolBar m_playBar;
    int m_currentAnimation = 0;
    bool m_showingPlaying = false;
};
