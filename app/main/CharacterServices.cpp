// The character editing services of the program.
#include "CharacterServices.h"

#include "docbase/FileReporting.h"
#include "app/MainFrame.h"
#include "app/TessarinApp.h"
#include "docbase/TessarinDocTemplate.h"
#include "character/BitChangeDockFrame.h"
#include "character/BitChangeView.h"
#include "character/BmpImportQuestions.h"
#include "cell/ObjDoc.h"
#include "character/ChrDoc.h"
#include "character/ChrTransparency.h"
#include "character/ChrImportServices.h"
#include "character/ChrView.h"
#include "canvas/ChrViewHost.h"
#include "framework/ChildFrame.h"
#include "character/ScrDoc.h"
#include "framework/AppHelpers.h"
#include "framework/MDIMeasureFrame.h"
#include "graphics/CharacterFileOpener.h"
#include "graphics/PluginManager.h"
#include "palette/ColorPaletteView.h"
#include "res/resource.h"

namespace {
// Links the character editor to the running application through pointers that
// InstallCharacterServices hands out. The view host reads and writes the tool, options and
// rotation angle held by the application and its main frame, and passes changed characters on to
// the screens and cells that use the same file. Where the application or frame is missing, a call
// falls back to a default or does nothing. The installed objects are static, so the pointers stay
// valid until RemoveCharacterServices withdraws them.
CBmpImportQuestions g_bmpQuestions;
CChrImportServices g_importServices;

// The application's opener with its own message for a missing file.
CFile* OpenCharacterFileReportingErrors(const char* path, UINT openFlags)
{
    return OpenFileReportingErrors(path, openFlags);
}

// The character view's questions answered from the application's tool and options.
class CAppChrViewHost : public IChrViewHost
{
public:
    int GetEffectiveTool(const ILinkedFileUser* doc) override
    {
        CTessarinApp* app = GetTessarinApp();
        // Without an application the pen stands in, and a null doc counts as having no floating
        // selection.
        const int tool = app != nullptr ? app->m_tool : ID_TOOL_PEN;
        return MapEffectiveTool(tool, kindCharacter, doc != nullptr && doc->HasFloatingSelection());
    }
    void SetTool(int tool) override
    {
        CTessarinApp* app = GetTessarinApp();
        if (app == nullptr)
            return;
        // Leaving Image Rotate or Rearrange Characters commits every floating selection
        // first: those tools keep a selection that the others would treat as Select's.
        const bool keeping = app->m_tool == ID_TOOL_ROTATE || app->m_tool == ID_TOOL_REARRANGE;
        // Choosing the same tool again keeps the selection: Rotate to Pen commits it, Rotate to
        // Rotate does not. The commit comes before m_tool changes, so EndSelections still finds
        // the old tool set.
        if (keeping && tool != app->m_tool)
            app->EndSelections();
        app->m_tool = tool;
        // While the main frame has no live window, just m_tool changes. Otherwise the bar is shown
        // for Rotate and hidden for other tools.
        if (app->m_pMainFrame != nullptr && ::IsWindow(app->m_pMainFrame->GetSafeHwnd()))
            app->m_pMainFrame->ShowRotateBar(tool == ID_TOOL_ROTATE);
    }
    ChrViewOptions GetOptions() override
    {
        ChrViewOptions o;
        const CTessarinApp* app = GetTessarinApp();
        if (app == nullptr)
            return o;
        o.defaultMagnification = app->m_defaultWindow[CSettings::DwCharMagnification];
        // The sense is inverted: the setting says to keep the size, the option says to resize, so
        // a stored 0 gives true.
        o.resizeWhenZooming = app->m_defaultWindow[CSettings::DwKeepSizeWhenZooming] == 0;
        // Just the value 1 turns the zoom keys on, while the switches below take any value but 0
        // as on.
        o.zoomKeys = app->m_shortCutOption[CSettings::ShortCutZoomKeys] == 1;
        o.eyedropper = app->m_rButtonOption[CSettings::RButtonEyedropper] != 0;
        o.rightClickZoomOut = app->m_rButtonOption[CSettings::RButtonZoomOut] != 0;
        o.rightClickSelectUnit = app->m_rButtonOption[CSettings::RButtonSelectUnit] != 0;
        o.characterSelect = app->m_trackingMode[CSettings::TrackChr] != 0;
        o.activateOnDrop = app->m_defaultWindow[CSettings::DwActivateOnDrop] != 0;
        o.dotGrid = app->m_gridOptionExt[CSettings::GridExtChrDotGridOn] != 0;
        o.dotGridMagnification = app->m_gridOption[CSettings::GridChrDotGridMag];
        o.dotGridColour = static_cast<COLORREF>(app->m_gridOption[CSettings::GridChrDotGridColor]);
        o.grid = app->m_gridOptionExt[CSettings::GridExtChrGridOn] != 0;
        o.gridWidth = app->m_gridOption[CSettings::GridChrGridWidth];
        o.gridHeight = app->m_gridOption[CSettings::GridChrGridHeight];
        o.gridColour = static_cast<COLORREF>(app->m_gridOption[CSettings::GridChrGridColor]);
        o.guide = app->m_gridOptionExt[CSettings::GridExtChrGuideOn] != 0;
        o.guideWidth = app->m_gridOptionExt[CSettings::GridExtChrGuideWidth];
        o.guideHeight = app->m_gridOptionExt[CSettings::GridExtChrGuideHeight];
        o.guideColour = static_cast<COLORREF>(app->m_gridOptionExt[CSettings::GridExtChrGuideColor]);
        return o;
    }
    void ToggleEyedropper() override
    {
        // The negation stores 0 or 1, so a stored 5 becomes 0 and the next call makes it 1.
        if (CTessarinApp* app = GetTessarinApp())
            app->m_rButtonOption[CSettings::RButtonEyedropper] =
                !app->m_rButtonOption[CSettings::RButtonEyedropper];
    }
    void ToggleCharacterSelect() override
    {
        if (CTessarinApp* app = GetTessarinApp())
            app->m_trackingMode[CSettings::TrackChr] = !app->m_trackingMode[CSettings::TrackChr];
    }
    int GetRotateAngle() override
    {
        CMainFrame* frame = MainFrame();
        return frame != nullptr ? frame->GetRotateBar().GetLastAngle() : m_angle;
    }
    void SetRotateAngle(int angle) override
    {
        // Kept even when a bar takes the angle, so that GetRotateAngle has a value to give while
        // the bar is missing: SetRotateAngle(90) without a bar makes it return 90. An angle
        // changed in the bar itself is not copied back here.
        m_angle = angle;
        if (CMainFrame* frame = MainFrame())
            frame->GetRotateBar().SetAngle(angle);
    }
    bool IsKeepRotateAngle() override
    {
        const CTessarinApp* app = GetTessarinApp();
        return app != nullptr && app->m_keepRotateAngle != 0;
    }
    void ActivatePaletteWindow(CChrDoc* doc) override
    {
        // Each step passes nullptr on, so a missing document, palette, view or frame ends in no
        // action. The palette document's first view decides which frame is activated.
        CAssocDoc* palette = doc != nullptr ? doc->FindLinkedDocument() : nullptr;
        POSITION pos = palette != nullptr ? palette->GetFirstViewPosition() : nullptr;
        CView* view = pos != nullptr ? palette->GetNextView(pos) : nullptr;
        if (CFrameWnd* frame = view != nullptr ? view->GetParentFrame() : nullptr)
            frame->ActivateFrame();
    }
    CString GetDisplayPath(const CString& path) override
    {
        CTessarinApp* app = GetTessarinApp();
        return app != nullptr ? app->GetProject().GetDisplayPath(path, FALSE) : path;
    }

    // The screens and cell files that use doc's file redraw the changed characters; the
    // screens then repaint (hint 2).
    void CharactersChanged(CChrDoc* doc, const int* numbers, int count) override
    {
        CTessarinApp* app = GetTessarinApp();
        // Users are found by path alone; without the empty-path test, an unsaved document would
        // match each screen or cell whose linked path is empty too.
        if (app == nullptr || doc == nullptr || doc->GetPathName().IsEmpty())
            return;
        const CString path = doc->GetPathName();
        // Screens and cells belong to separate templates, so both document lists are walked; a
        // kind without a template gives a null position and is skipped.
        for (DocKind kind : {kindScreen, kindCell}) {
            CDocTemplate* docTemplate = app->GetOpenDocuments().GetTemplateOfKind(kind);
            POSITION pos = docTemplate != nullptr ? docTemplate->GetFirstDocPosition() : nullptr;
            while (pos != nullptr) {
                CDocument* user = docTemplate->GetNextDoc(pos);
                if (auto* screen = dynamic_cast<CScrDoc*>(user)) {
                    // The comparison ignores case, so a link spelled HERO still finds a file
                    // spelled hero.
                    if (screen->GetLinkedCharacterPath().CompareNoCase(path) == 0) {
                        screen->RedrawCharacters(numbers, count);
                        screen->UpdateAllViews(nullptr, CScrDoc::HintSelectionEnded);
                    }
                } else if (auto* cell = dynamic_cast<CObjDoc*>(user)) {
                    if (cell->GetLinkedCharacterPath().CompareNoCase(path) == 0)
                        cell->RefreshCellsUsingCharacters(numbers, count);
                }
            }
        }
    }

    void RefreshZoomToolCursor() override
    {
        if (CTessarinApp* app = GetTessarinApp())
            app->RefreshZoomToolCursor();
    }

private:
    // The main frame once its rotation bar exists (asking for the bar makes one that waits),
    // else nullptr.
    static CMainFrame* MainFrame()
    {
        CTessarinApp* app = GetTessarinApp();
        CMainFrame* frame = app != nullptr ? dynamic_cast<CMainFrame*>(app->m_pMainFrame) : nullptr;
        return frame != nullptr && ::IsWindow(frame->GetRotateBar().GetSafeHwnd()) ? frame : nullptr;
    }
    int m_angle = 0;  // the angle while there is no bar
};

CAppChrViewHost g_viewHost;

// The flags of the grid in colour palette window 1 (a window whose view was never made has
// none to give).
bool ReadPaletteGridFlags(bool flagged[256])
{
    CTessarinApp* app = GetTessarinApp();
    CMainFrame* frame = app != nullptr ? dynamic_cast<CMainFrame*>(app->m_pMainFrame) : nullptr;
    auto* view = frame != nullptr
                     ? dynamic_cast<CColorPaletteView*>(frame->GetMadeDockingView(ID_VIEW_COLOR_PALETTE1))
                     : nullptr;
    // On false the array is left untouched, so a caller must not read it then.
    if (view == nullptr || view->GetGrid().GetSafeHwnd() == nullptr)
        return false;
    // The flag numbers are reduced to true or false. All 256 entries are written, and the size in
    // the parameter is not enforced by the language, so the caller's array must really hold that
    // many.
    for (short i = 0; i < 256; ++i)
        flagged[i] = view->GetGrid().GetFlag(i) != 0;
    return true;
}
}  // namespace

void InstallCharacterServices()
{
    SetCharacterFileOpener(&OpenCharacterFileReportingErrors);
    SetChrViewHost(&g_viewHost);
    SetChrColorFlagsReader(&ReadPaletteGridFlags);
    CMainFrame::SetToolWindowClasses(ID_VIEW_BIT_CHANGE, RUNTIME_CLASS(CBitChangeView),
                                     RUNTIME_CLASS(CBitChangeDockFrame));
    // Picture imports: the BMP questions, palettes and progress, and the image plug-ins
    // of the program's own folder (found once, kept for the program's lifetime).
    SetBmpImportQuestions(&g_bmpQuestions);
    SetImportServices(&g_importServices);
    // Built on the first call and reused by later ones, so the program folder is asked for once;
    // being static, it outlives this function and the pointer installed below stays valid.
    static CPluginManager plugins(GetProgramFolder());
    CPluginManager::SetInstalled(&plugins);
}

void RemoveCharacterServices()
{
    // The opener, view host, BMP questions and import services are cleared just when they are
    // still the ones installed above, so a replacement stays. The flags reader, tool window
    // classes and plug-in manager are cleared without that test.
    if (GetCharacterFileOpener() == &OpenCharacterFileReportingErrors)
        SetCharacterFileOpener(nullptr);
    if (&GetChrViewHost() == &g_viewHost)
        SetChrViewHost(nullptr);
    SetChrColorFlagsReader(nullptr);
    CMainFrame::SetToolWindowClasses(ID_VIEW_BIT_CHANGE, nullptr);
    if (GetBmpImportQuestions() == &g_bmpQuestions)
        SetBmpImportQuestions(nullptr);
    if (GetImportServices() == &g_importServices)
        SetImportServices(nullptr);
    CPluginManager::SetInstalled(nullptr);
}

CDocTemplate* CreateCharacterDocTemplate()
{
    return new CTessarinDocTemplate(IDR_CHARACTER_DOC, RUNTIME_CLASS(CChrDoc), RUNTIME_CLASS(CChildFrame),
                                    RUNTIME_CLASS(CChrView));
}
