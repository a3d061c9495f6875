// The assembled program for the tests of F5's preview run: a new preview setup showing one
// text layer, a copy of the program's default palette opened, the program's own loop run
// until a state is reached, and the status bar's text.
#pragma once

#include "support/PreviewSetupProgram.h"

#include "palette/PalDoc.h"
#include "preview/PreviewDoc.h"
#include "res/PreviewLinkIds.h"

#include <functional>
#include <string>

namespace preview_run {

class Fixture : public PreviewSetupProgram
{
protected:
    // A new preview setup showing one text layer (with the BG palette of palettePath).
    CPreviewDoc* NewSetupShowingOneLayer(const std::string& palettePath = "")
    {
        CPreviewDoc* doc = dynamic_cast<CPreviewDoc*>(App().m_pPreviewTemplate->OpenDocumentFile(nullptr));
        if (doc == nullptr)
            return nullptr;
        CPreviewDetail& setup = doc->GetDetail();
        setup.m_group.GetScreen(0)->SetState(CPreviewScreenItem::StateShown);
        setup.m_group.ModifyState(CPreviewScreenGroup::StateEnabled, CPreviewScreenGroup::StateEnabled);
        setup.m_group.UpdateBgAssignment();
        if (!palettePath.empty())
            setup.m_group.m_normalPaletteFile.m_fileName = palettePath.c_str();
        return doc;
    }
    // The program's own default palette copied to path and opened; nullptr when either fails.
    CPalDoc* OpenCopyOfTheDefaultPalette(const std::string& path)
    {
        char module[MAX_PATH] = {};
        ::GetModuleFileNameA(nullptr, module, MAX_PATH);
        std::string defaults(module);
        defaults = defaults.substr(0, defaults.rfind('\\')) + "\\..\\Tessarin\\Defaults\\Color_16_16.zcl";
        EXPECT_TRUE(::CopyFileA(defaults.c_str(), path.c_str(), FALSE)) << defaults;
        return dynamic_cast<CPalDoc*>(Open(path));
    }
};

// The program's own loop, without any input, until done() holds (true) or ms passed (false):
// idle work runs only after a message that is not a paint, a caret blink or a mouse move in
// place, as in the running program.
inline bool RunTheLoopUntil(CTessarinApp& app, const std::function<bool()>& done, DWORD ms)
{
    LONG count = 0;
    BOOL idle = TRUE;
    for (const DWORD begun = ::GetTickCount(); !done();) {
        if (::GetTickCount() - begun > ms)
            return false;
        MSG msg;
        while (idle && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE))
            idle = app.OnIdle(count++);
        if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            ::Sleep(10);
            continue;
        }
        if (msg.message == WM_QUIT) {
            ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
            continue;
        }
        app.PumpMessage();
        if (app.IsIdleMessage(&app.m_msgCur)) {
            idle = TRUE;
            count = 0;
        }
    }
    return true;
}

inline CString StatusText()
{
    return static_cast<CMainFrame*>(AfxGetMainWnd())->GetStatusBar().GetPaneText(0);
}

// The program's own loop until a box is asked beyond those boxes holds already (true) or ms
// passed (false); saidSent is set when the status bar meanwhile said that a run was sent,
// which with untilSent ends the wait too (true).
inline bool RunUntilAsked(CTessarinApp& app, const MessageBoxRecorder& boxes, bool& saidSent,
                          bool untilSent = false, DWORD ms = 30000)
{
    const CString sent = CString::FromResource(IDS_PREVIEW_RUN_SENT);
    const size_t asked = boxes.Count();
    return RunTheLoopUntil(
        app,
        [&] {
            saidSent = saidSent || StatusText() == sent;
            return boxes.Count() > asked || (untilSent && saidSent);
        },
        ms);
}

}  // namespace preview_run
