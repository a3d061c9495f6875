// CTessarinApp: the application's own commands that act on the active document or view:
// the drawing tools, Undo and Redo, magnification, grid and Select All, the editors'
// switches and the pen sizes.
#include "app/TessarinApp.h"

#include "app/MainFrame.h"
#include "platform/CmdTarget.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "cell/ObjDoc.h"
#include "character/ChrDoc.h"
#include "character/ScrDoc.h"
#include "platform/Frame.h"
#include "platform/View.h"
#include "res/resource.h"

#include <cstring>

namespace {
// Whether rc or one of its bases is named name.
bool IsOfClassNamed(const CRuntimeClass* rc, const char* name)
{
    // The walk goes from the object's own class up through its bases, so a class derived from a
    // listed one matches too. A null rc skips the loop and gives false. Names are compared as
    // text, so no declaration of the class is needed here.
    for (; rc != nullptr; rc = rc->m_pBaseClass)
        if (rc->m_lpszClassName != nullptr && std::strcmp(rc->m_lpszClassName, name) == 0)
            return true;
    return false;
}
}  // namespace

// Gives -1 when no mode can be determined: a null doc, since dynamic_cast then yields null,
// another kind of document, or characters without an image. IsToolEnabled compares the result only
// with 6, so -1 does not disable the palette tool.
int CTessarinApp::GetActiveColorMode(CDocument* doc) const
{
    if (auto* character = dynamic_cast<CChrDoc*>(doc))
        return character->GetImage() != nullptr ? character->GetColorMode() : -1;
    if (auto* screen = dynamic_cast<CScrDoc*>(doc)) {
        // The linked characters' mode; without them the screen's stored code (0 16 x 16,
        // 1 256 x 1, 2 256 x 16).
        if (CChrDoc* character = screen->GetLinkedCharacterDoc())
            if (character->GetImage() != nullptr)
                return character->GetColorMode();
        // Indexed by the stored code: code 1 gives mode 6, for which IsToolEnabled refuses the
        // palette tool, while code 3 or a negative one fails the range check below and gives -1.
        static const int kModeOfCode[3] = {7, 6, 8};
        const int code = screen->GetColorModeCode();
        return code >= 0 && code <= 2 ? kModeOfCode[code] : -1;
    }
    if (auto* cell = dynamic_cast<CObjDoc*>(doc)) {
        // Unlike a screen, a cell document has no stored code to fall back on, so without linked
        // characters that have an image the mode is unknown.
        CChrDoc* character = cell->GetLinkedCharacterDocument();
        return character != nullptr && character->GetImage() != nullptr ? character->GetColorMode() : -1;
    }
    return -1;
}

// The document's template decides first; the class name is used only when there is no template or
// it belongs to none of the kinds. A null doc gives kindNone, so callers may use doc without a
// null check inside a case for a real kind.
DocKind CTessarinApp::KindOfDocument(const CDocument* doc) const
{
    if (doc == nullptr)
        return kindNone;
    if (const CDocTemplate* docTemplate = doc->GetDocTemplate())
        for (int kind = 0; kind < kindCount; ++kind)
            if (m_openDocuments.GetTemplateOfKind(static_cast<DocKind>(kind)) == docTemplate)
                return static_cast<DocKind>(kind);
    static const struct {
        const char* className;
        DocKind kind;
    } kClasses[] = {
        {"CPalDoc", kindPalette}, {"CChrDoc", kindCharacter},       {"CScrDoc", kindScreen},
        {"CObjDoc", kindCell},    {"CMultiCellDoc", kindMultiCell}, {"CPreviewDoc", kindPreview},
        {"CSceneDoc", kindScene},
    };
    const CRuntimeClass* rc = doc->GetRuntimeClass();
    for (const auto& entry : kClasses)
        if (IsOfClassNamed(rc, entry.className))
            return entry.kind;
    return kindNone;
}

// ---------------------------------------------------------------------------------------
// tools

BOOL CTessarinApp::IsToolEnabled(int id, DocKind kind, int colorMode)
{
    switch (kind) {
    case kindCharacter:
        // Tested ahead of the range, so that mode 6 refuses the palette tool wherever its id lies.
        if (id == ID_TOOL_COLOR_PALETTE)
            return colorMode != 6;
        // Relies on the ids of the character tools being consecutive in resource.h: an id inserted
        // between these two is enabled for character documents as well.
        return id >= ID_TOOL_ZOOM && id <= ID_TOOL_REARRANGE;
    case kindScreen:
    case kindCell:
        if (id == ID_TOOL_COLOR_PALETTE)
            return colorMode != 6;
        return id == ID_TOOL_ZOOM || id == ID_TOOL_SELECT || id == ID_TOOL_HAND;
    case kindMultiCell: return id == ID_TOOL_ZOOM || id == ID_TOOL_SELECT || id == ID_TOOL_HAND;
    default: return FALSE;
    }
}

CDocument* CTessarinApp::GetToolTargetDocument()
{
    CDocument* doc = GetActiveDocument();
    switch (KindOfDocument(doc)) {
    case kindCharacter:
    case kindScreen:
    case kindCell:
    case kindMultiCell: return doc;
    default:
        // A colour picked in a palette window makes that window active: the tool chosen next
        // is still for the image the colour is picked for.
        return GetLastEditorDocument();
    }
}

void CTessarinApp::OnToolCommand(UINT id) { SwitchTool(static_cast<int>(id)); }

// Changes the tool and first ends selections that belong to the one being left. Choosing Select,
// Rotate or Rearrange again while it is current ends nothing.
void CTessarinApp::SwitchTool(int id)
{
    const int current = m_tool;
    if (current == ID_TOOL_SELECT && id != ID_TOOL_SELECT)
        EndSelections();
    if (current == ID_TOOL_ROTATE && id != ID_TOOL_ROTATE) {
        EndSelections();
    } else if (current != ID_TOOL_ROTATE && id == ID_TOOL_ROTATE) {
        // Entering Rotate drops selections whatever tool was current, and also clears the main
        // frame's last edit view, so rotation does not start with a view remembered from the
        // previous tool.
        EndSelections();
        if (m_pMainFrame != nullptr)
            m_pMainFrame->SetLastEditView(nullptr);
    }
    if (current == ID_TOOL_REARRANGE && id != ID_TOOL_REARRANGE)
        EndSelections();
    // Set after the EndSelections calls, which therefore run while m_tool still names the old
    // tool.
    m_tool = id;
    // The bar is touched only once the main frame has a window; the tool itself changes even
    // without one.
    if (m_pMainFrame != nullptr && m_pMainFrame->GetSafeHwnd() != nullptr)
        m_pMainFrame->ShowRotateBar(id == ID_TOOL_ROTATE);
}

void CTessarinApp::OnUpdateToolCommand(CCmdUI* pCmdUI)
{
    const int id = static_cast<int>(pCmdUI->m_nID);
    pCmdUI->SetCheck(m_tool == id ? 1 : 0);
    // The result may be null; the kind is then kindNone and the button is disabled.
    CDocument* doc = GetToolTargetDocument();
    pCmdUI->Enable(IsToolEnabled(id, KindOfDocument(doc), GetActiveColorMode(doc)));
}

// ---------------------------------------------------------------------------------------
// Undo and Redo

void CTessarinApp::OnEditUndoRedo(UINT id)
{
    CDocument* doc = GetActiveDocument();
    switch (KindOfDocument(doc)) {
    case kindCharacter:
    case kindScreen:
    case kindCell:
    case kindMultiCell: doc->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); break;
    default: break;  // a palette's views act on it; other documents have no undo
    }
}

void CTessarinApp::OnUpdateEditUndoRedo(CCmdUI* pCmdUI)
{
    CDocument* doc = GetActiveDocument();
    switch (KindOfDocument(doc)) {
    case kindPalette:
    case kindCharacter:
    case kindScreen:
    case kindCell:
    case kindMultiCell:
        // A handler that answers sets the item's state itself. If the document has none, control
        // drops to the Enable(FALSE) at the end.
        if (doc->OnCmdMsg(pCmdUI->m_nID, CN_UPDATE_COMMAND_UI, pCmdUI, nullptr))
            return;
        break;
    default: break;
    }
    pCmdUI->Enable(FALSE);
}

// ---------------------------------------------------------------------------------------
// magnification, grid, Select All

CView* CTessarinApp::GetCommandTargetView()
{
    // Null if the main window is missing or is not a frame window.
    CFrameWnd* main = DYNAMIC_DOWNCAST(CFrameWnd, m_pMainWnd);
    if (main == nullptr || main->GetSafeHwnd() == nullptr)
        return nullptr;
    CFrameWnd* frame = main->GetActiveFrame();
    // An active frame equal to the main window means that no child frame is active, so there is no
    // view to command.
    if (frame == nullptr || frame == main)
        return nullptr;
    return frame->GetActiveView();
}

void CTessarinApp::OnViewCommand(UINT id)
{
    if (CView* view = GetCommandTargetView())
        view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
}

void CTessarinApp::OnUpdateViewCommand(CCmdUI* pCmdUI)
{
    CView* view = GetCommandTargetView();
    if (view != nullptr && view->OnCmdMsg(pCmdUI->m_nID, CN_UPDATE_COMMAND_UI, pCmdUI, nullptr))
        return;
    // Select All stays enabled even when no view answers for it.
    if (pCmdUI->m_nID == ID_APP_SELECT_ALL) {
        pCmdUI->Enable(TRUE);
        return;
    }
    pCmdUI->Enable(FALSE);
    // The zoom commands are left out because they carry no check mark; the others lose theirs, so
    // none stays ticked once no view answers.
    if (pCmdUI->m_nID != ID_VIEW_ZOOM_IN && pCmdUI->m_nID != ID_VIEW_ZOOM_OUT)
        pCmdUI->SetCheck(0);
}

// ---------------------------------------------------------------------------------------
// switches and pen sizes

void CTessarinApp::OnToggleSwitch(UINT id)
{
    const DocKind kind = KindOfDocument(GetActiveDocument());
    int* value = nullptr;
    switch (id) {
    case ID_TOOL_CHARACTER_SELECT:
        if (kind == kindCharacter)
            value = &m_trackingMode[TrackChr];
        else if (kind == kindScreen)
            value = &m_trackingMode[TrackScr];
        else if (kind == kindCell || kind == kindMultiCell)
            value = &m_trackingMode[TrackCell];
        break;
    case ID_TOOL_PASTE_TRANSPARENT: value = &m_newScrDocOption[NewScrPasteTransparent]; break;
    case ID_TOOL_KEEP_ATTRIBUTES: value = &m_drawWithoutChangingAttributes; break;
    case ID_TOOL_DROPPER: value = &m_rButtonOption[RButtonEyedropper]; break;
    default: break;
    }
    // Any nonzero value becomes 0, and 0 becomes 1. An id or document kind without a switch leaves
    // value null and changes nothing.
    if (value != nullptr)
        *value = *value ? 0 : 1;
}

// The pointer serves both as the enable test and as the source of the check mark. With a screen
// active, for example, the dropper item is disabled and unticked even if its option is 1.
void CTessarinApp::OnUpdateToggleSwitch(CCmdUI* pCmdUI)
{
    const DocKind kind = KindOfDocument(GetActiveDocument());
    const int* value = nullptr;
    switch (pCmdUI->m_nID) {
    case ID_TOOL_CHARACTER_SELECT:
        if (kind == kindCharacter)
            value = &m_trackingMode[TrackChr];
        else if (kind == kindCell || kind == kindMultiCell)
            value = &m_trackingMode[TrackCell];
        break;
    case ID_TOOL_PASTE_TRANSPARENT:
        if (kind == kindScreen)
            value = &m_newScrDocOption[NewScrPasteTransparent];
        break;
    case ID_TOOL_KEEP_ATTRIBUTES:
        if (kind == kindCharacter)
            value = &m_drawWithoutChangingAttributes;
        break;
    case ID_TOOL_DROPPER:
        if (kind == kindCharacter)
            value = &m_rButtonOption[RButtonEyedropper];
        break;
    default: break;
    }
    pCmdUI->Enable(value != nullptr);
    pCmdUI->SetCheck(value != nullptr && *value != 0 ? 1 : 0);
}

// Sizes follow from consecutive command ids: ID_PEN_SIZE1 gives 1 and ID_PEN_SIZE1 + 2 gives 3.
// OnUpdatePenSize uses the same formula to tick the current size, so the two must change together.
void CTessarinApp::OnPenSize(UINT id) { m_penSize = static_cast<int>(id) - (ID_PEN_SIZE1 - 1); }

void CTessarinApp::OnUpdatePenSize(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(KindOfDocument(GetActiveDocument()) == kindCharacter);
    pCmdUI->SetCheck(m_penSize == static_cast<int>(pCmdUI->m_nID) - (ID_PEN_SIZE1 - 1) ? 1 : 0);
}
