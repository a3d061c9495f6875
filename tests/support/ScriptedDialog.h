// ScriptedDialog: a real dialog under test that runs scripted steps one after the other,
// each from a message the dialog posts to itself inside its own modal loop, so that every
// step finds the dialog as a user would between two inputs. A safety timer ends a stuck
// dialog with TIMED_OUT instead of hanging the tests.
//
// The test's dialog derives from ScriptedDialog<itself, its dialog class>, calls StartSteps()
// at the end of its OnInitDialog and routes the two messages in its own message map, whose
// base stays its dialog class (ScriptedDialog adds no map of its own):
//     BEGIN_MESSAGE_MAP(CMyScriptedDlg, CMyDlg)
//         ON_MESSAGE(WM_NEXT_STEP, &CMyScriptedDlg::OnNextStep)
//         ON_WM_TIMER()
//     END_MESSAGE_MAP()
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

const UINT WM_NEXT_STEP = WM_APP + 1;
const UINT_PTR SAFETY_TIMER = 77;
const INT_PTR TIMED_OUT = -2;

template <class Dialog, class DialogBase>
class ScriptedDialog : public DialogBase
{
public:
    using Step = std::function<void(Dialog&)>;
    using DialogBase::DialogBase;

    std::vector<Step> m_steps;
    size_t m_nextStep = 0;

    // Runs the next step; while steps remain and the dialog is still open, posts the one after.
    LRESULT OnNextStep(WPARAM, LPARAM)
    {
        if (m_nextStep < m_steps.size()) {
            m_steps[m_nextStep++](static_cast<Dialog&>(*this));
            if (this->GetSafeHwnd() != nullptr)
                this->PostMessage(WM_NEXT_STEP);
        }
        return 0;
    }
    // The safety timer ends the dialog with TIMED_OUT.
    void OnTimer(UINT_PTR id)
    {
        if (id == SAFETY_TIMER)
            this->EndDialog(static_cast<int>(TIMED_OUT));
    }

protected:
    // Starts the safety timer and posts the first step.
    void StartSteps()
    {
        this->SetTimer(SAFETY_TIMER, 20000);  // a stuck dialog ends instead of hanging the tests
        this->PostMessage(WM_NEXT_STEP);
    }
};
