// CTessarinApp: the active document and its tool, and finding the frame of a file among
// the main window's MDI children.
#include "docbase/DocumentServices.h"
#include "app/TessarinApp.h"
#include "graphics/PathFunctions.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/Frame.h"
#include "platform/Gdi.h"

#include <memory>

// Null while there is no main window or its window does not exist, which callers meet at startup
// and at closing.
CDocument* CTessarinApp::GetActiveDocument()
{
    CFrameWnd* main = DYNAMIC_DOWNCAST(CFrameWnd, m_pMainWnd);
    if (main == nullptr || main->GetSafeHwnd() == nullptr)
        return nullptr;
    // The active MDI child's document, else the main window's own view's.
    CFrameWnd* frame = main->GetActiveFrame();
    // With no MDI child active, GetActiveFrame returns the main frame itself; that case is kept
    // apart here and handled by the fallback below.
    CDocument* doc = frame != nullptr && frame != main ? frame->GetActiveDocument() : nullptr;
    return doc != nullptr ? doc : main->GetActiveDocument();
}

// The chosen tool is passed through MapEffectiveTool together with the active document's kind and
// whether it has a floating selection. The answer is 0 before the main frame is made and while no
// document with a template is active.
int CTessarinApp::GetEffectiveTool()
{
    if (!m_frameCreated)
        return 0;
    CDocument* doc = GetActiveDocument();
    CDocTemplate* tmpl = doc != nullptr ? doc->GetDocTemplate() : nullptr;
    if (tmpl == nullptr)
        return 0;
    ILinkedFileUser* user = GetLinkedFileUser(doc);
    return MapEffectiveTool(m_tool, GetKindOfTemplateId(tmpl->GetResourceID()),
                            user != nullptr && user->HasFloatingSelection());
}

// Does nothing unless the active document is a character document. If no palette is found, the
// empty path is passed on to LinkPalette as well.
void CTessarinApp::LinkActivePalette()
{
    CDocument* doc = GetActiveDocument();
    CDocTemplate* tmpl = doc != nullptr ? doc->GetDocTemplate() : nullptr;
    if (tmpl == nullptr || GetKindOfTemplateId(tmpl->GetResourceID()) != kindCharacter)
        return;
    if (ILinkedFileUser* user = GetLinkedFileUser(doc))
        user->LinkPalette(m_openDocuments.GetActivePalettePath());
}

// Brings the window that shows the file to the front; FALSE means no window was changed. With a
// frameClass, only child windows of that class or one derived from it are considered, and null
// accepts any.
BOOL CTessarinApp::ActivateFrameOf(LPCTSTR path, CRuntimeClass* frameClass)
{
    CMDIFrameWnd* main = DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pMainWnd);
    if (main == nullptr || main->GetSafeHwnd() == nullptr || path == nullptr || *path == '\0')
        return FALSE;
    BOOL maximized = FALSE;
    CMDIChildWnd* active = main->MDIGetActive(&maximized);
    if (active == nullptr)
        return FALSE;
    // The active child is first in the window order; the others follow it.
    for (HWND hwnd = active->GetSafeHwnd(); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        // FromHandlePermanent gives only windows that already have an object and makes no
        // temporary ones, so other windows among the siblings come out as null and are skipped.
        CMDIChildWnd* child = DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(hwnd));
        if (child == nullptr || (frameClass != nullptr && !child->IsKindOf(frameClass)))
            continue;
        CDocument* doc = child->GetActiveDocument();
        if (doc == nullptr || !PathsEqual(doc->GetPathName(), path))
            continue;
        child->MDIActivate();
        // When the active child was maximized, Windows maximizes the newly activated one too, and
        // restoring it would undo that. Only without it must an icon be opened here.
        if (!maximized && child->IsIconic())
            child->MDIRestore();
        return TRUE;
    }
    return FALSE;
}

CPen* CTessarinApp::CreatePatternPen(UINT bitmapId)
{
    int width = 1;
    // The index is a member and outlasts the call: an id other than these three leaves it as the
    // last call set it. Only 498 also changes the width, from 1 to 3.
    if (bitmapId == 130) {
        m_patternPenIndex = 0;
    } else if (bitmapId == 131) {
        m_patternPenIndex = 1;
    } else if (bitmapId == 498) {
        m_patternPenIndex = 2;
        width = 3;
    }
    LOGBRUSH brush = {};
    brush.lbStyle = BS_PATTERN;
    brush.lbColor = 0x008000;
    // With BS_PATTERN, lbHatch carries the bitmap's handle and lbColor is ignored. A pen drawn
    // with such a brush must be geometric, hence PS_GEOMETRIC below.
    brush.lbHatch = (ULONG_PTR)(HBITMAP)m_patternPenBitmaps[m_patternPenIndex];
    auto pen = std::make_unique<CPen>();
    if (!pen->CreatePen(PS_GEOMETRIC | PS_SOLID, width, &brush))
        return nullptr;
    // The caller owns the pen and must delete it. On failure the smart pointer has freed it
    // already and the caller gets null.
    return pen.release();
}

CBrush* CTessarinApp::CreatePatternBrush(int which)
{
    // The value is used as an index into the brush bitmaps, so anything but 0 and 1 is refused
    // first. As with the pen, the caller owns the brush returned.
    if (which != 0 && which != 1)
        return nullptr;
    auto brush = std::make_unique<CBrush>();
    if (!brush->CreatePatternBrush(&m_patternBrushBitmaps[which]))
        return nullptr;
    return brush.release();
}
