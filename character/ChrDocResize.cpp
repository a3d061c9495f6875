// CChrDoc: the selection's Size command and the new size of the whole bitmap, with the
// renumbering that screens and cells using the file follow.
#include "ChrDoc.h"
#include "ChrResizeDlg.h"
#include "ResizeDlg.h"

#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "platform/CmdTarget.h"
#include "platform/WinApp.h"
#include "res/resource.h"

#include <algorithm>
#include <cstring>

bool CChrDoc::AskSelectionSize()
{
    if (!HasFloatingSelection())
        return false;
    const RECT r = m_selectionRect;
    const int width = r.right - r.left + 1, height = r.bottom - r.top + 1;
    CResizeDlg dialog(AfxGetMainWnd());
    dialog.SetValues(0, width, height, 100.0f, 100.0f);
    if (dialog.DoModal() != IDOK || !HasFloatingSelection())
        return false;
    SetSelectionSize(std::max(dialog.GetResultWidth() - 1, 0), std::max(dialog.GetResultHeight() - 1, 0));
    PushUndo(false);
    return true;
}

void CChrDoc::OnUpdateSelectionSize(CCmdUI* pCmdUI) { pCmdUI->Enable(HasFloatingSelection()); }

std::vector<DWORD> CChrDoc::ResizeRenumbering(int oldWidth, int oldHeight, int width, int height)
{
    std::vector<DWORD> pairs;
    for (long y = 0; y < oldHeight; ++y)
        for (long x = 0; x < oldWidth; ++x) {
            const long oldNumber = y * oldWidth + x;
            if (oldNumber >= 0xFFFF)
                return pairs;
            long newNumber = x < width && y < height ? y * width + x : 0;
            if (newNumber >= 0xFFFF)
                newNumber = 0;
            // Only moved characters are named, so that screens mark only the cells that change.
            if (newNumber != oldNumber)
                pairs.push_back(static_cast<DWORD>(newNumber) << 16 | static_cast<DWORD>(oldNumber));
        }
    return pairs;
}

bool CChrDoc::ResizeEditArea(int width, int height)
{
    if (!m_image || width < CChrResizeDlg::kMinSize || height < CChrResizeDlg::kMinSize ||
        width > CChrResizeDlg::kMaxSize || height > CChrResizeDlg::kMaxSize)
        return false;
    const int oldWidth = m_image->GetTileWidth(), oldHeight = m_image->GetTileHeight();
    if (width == oldWidth && height == oldHeight)
        return false;
    // A floating selection is written first, so that it moves with the characters.
    EndFloatingSelection(false);
    auto image = std::make_unique<CChrImage>();
    if (!image->CreateFrom(*m_image, width, height))
        return false;
    m_image->CopyTilesTo(*image, POINT{0, 0});
    image->SetComment(m_image->GetComment());
    const std::vector<DWORD> pairs = ResizeRenumbering(oldWidth, oldHeight, width, height);
    const CString link = GetLinkedPalettePath();
    AdoptImage(std::move(image));
    m_image->SetPathSlot(link, 0);
    ClearLink();
    FindLinkedDocument();
    m_image->RefreshDisplay(true, nullptr);
    UpdateFreeSizeFlag();
    // The history starts again at the new size, which no file holds yet.
    PushUndo(false);
    MarkChangedOutsideHistory();
    if (COpenDocumentRegistry* documents = EditorDocuments())
        documents->NotifyCharactersRenumbered(GetPathName(), pairs.data(), static_cast<int>(pairs.size()));
    // The properties pane's Character Size row shows the new size at once, not at the next save.
    MarkPropertyViewsDirty(TRUE);
    UpdateAllViews(nullptr, HintSizeChanged);
    return true;
}

bool CChrDoc::AskEditAreaSize()
{
    if (!m_image)
        return false;
    CChrResizeDlg dialog(AfxGetMainWnd(), IDD_CHR_RESIZE_CHARACTER);
    dialog.m_width = m_image->GetTileWidth();
    dialog.m_height = m_image->GetTileHeight();
    if (dialog.DoModal() != IDOK)
        return false;
    return ResizeEditArea(dialog.m_width, dialog.m_height);
}

void CChrDoc::OnUpdateResizeEditArea(CCmdUI* pCmdUI) { pCmdUI->Enable(m_image != nullptr); }
