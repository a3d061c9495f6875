// CTessarinApp: the remembered preview share mode, the BMP batch-import state, the
// current colour palette window, the editor worked in last and the file worked with last.
#include "app/TessarinApp.h"

#include "character/InstalledBmpImportQuestions.h"
#include "docbase/ColorPaletteWindows.h"
#include "app/MainFrame.h"
#include "platform/RecentFileList.h"
#include "platform/View.h"
#include "res/resource.h"

void CTessarinApp::BeginBmpBatchImport()
{
    m_bmpBatch.active = TRUE;
    m_bmpBatch.storedAnswer = -1;
    m_bmpBatch.optionsAsked = FALSE;
    // The installed questions keep the answers of the batch's first file for the others.
    if (IBmpImportQuestions* questions = GetBmpImportQuestions())
        questions->BeginBatch();
}

void CTessarinApp::EndBmpBatchImport()
{
    m_bmpBatch.active = FALSE;
    if (IBmpImportQuestions* questions = GetBmpImportQuestions())
        questions->EndBatch();
}

CDocument* CTessarinApp::GetLastEditorDocument()
{
    CView* view = m_pMainFrame != nullptr && m_pMainFrame->GetSafeHwnd() != nullptr
                      ? m_pMainFrame->GetLastEditView()
                      : nullptr;
    return view != nullptr ? view->GetDocument() : nullptr;
}

CView* CTessarinApp::GetCurrentColorPaletteView(BOOL switchWhenHidden)
{
    CMainFrame* frame = m_pMainFrame;
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return nullptr;
    // The remembered pointer is only compared with the frame's two views, never followed:
    // it may be left from a frame that is gone.
    int id = frame->GetColorPaletteWindowId(m_pColorPaletteView);
    if (id == 0) {
        if (!switchWhenHidden)
            return nullptr;
        id = ID_VIEW_COLOR_PALETTE1;
    }
    if (!frame->IsDockingWindowVisible(id) && switchWhenHidden)
        id = id == ID_VIEW_COLOR_PALETTE1 ? ID_VIEW_COLOR_PALETTE2 : ID_VIEW_COLOR_PALETTE1;
    CView* previous = m_pColorPaletteView;
    m_pColorPaletteView = frame->GetDockingView(id);
    if (m_pColorPaletteView != previous) {
        const ColorPaletteWindowServices* palette = GetColorPaletteWindowServices();
        if (palette != nullptr && palette->providerChanged != nullptr)
            palette->providerChanged();
    }
    return m_pColorPaletteView;
}

void CTessarinApp::ShowCurrentColorPaletteWindow()
{
    if (m_pMainFrame != nullptr && m_pMainFrame->GetSafeHwnd() != nullptr)
        m_pMainFrame->ShowCurrentColorPaletteWindow();
}

void CTessarinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (lpszPathName != nullptr && *lpszPathName != '\0')
        RememberLastFile(lpszPathName);
    CWinApp::AddToRecentFileList(lpszPathName);
}

CString CTessarinApp::GetLastFilePath() const
{
    if (!m_lastFilePath.IsEmpty())
        return m_lastFilePath;
    if (m_pRecentFileList != nullptr && m_pRecentFileList->GetSize() > 0)
        return (*m_pRecentFileList)[0];
    return CString();
}
