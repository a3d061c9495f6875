// CScrDoc: the Resize Edit Area command, which asks the new size of the screen.
#include "ChrResizeDlg.h"
#include "ScrDoc.h"
#include "ScrFile.h"

#include "platform/CmdTarget.h"
#include "platform/WinApp.h"
#include "res/resource.h"

bool CScrDoc::AskGridSize()
{
    if (!HasGrid())
        return false;
    CChrResizeDlg dialog(AfxGetMainWnd(), IDD_CHR_RESIZE_SCREEN);
    dialog.m_width = GetWidth();
    dialog.m_height = GetHeight();
    // Larger screens are refused by every screen file, so the dialog does not take them.
    dialog.m_maxSize = kScrMaxSide;
    if (dialog.DoModal() != IDOK)
        return false;
    return ResizeGrid(dialog.m_width, dialog.m_height);
}

void CScrDoc::OnUpdateResizeEditArea(CCmdUI* pCmdUI) { pCmdUI->Enable(HasGrid()); }
