// The layout section of scene files: which documents were open and where their editing
// frames were, written before the scene's own lines and read back when a scene opens.
#include "app/SceneFiles.h"
#include "app/TessarinApp.h"
#include "docbase/AssocDoc.h"
#include "docbase/TessarinDocTemplate.h"

#include "framework/CadChildWnd.h"
#include "framework/CadScrollView.h"
#include "graphics/PathFunctions.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/Exceptions.h"
#include "platform/Frame.h"
#include "platform/MessageBox.h"
#include "platform/View.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

const char* const CTessarinApp::SceneLayoutHeader = "BRAMWELD Co.,Ltd. Tessarin layout format version 1.00";

namespace {

// One section of the layout list: the documents of one kind.
struct SceneSection {
    const char* name;
    DocKind kind;
    bool hasFrames;     // the documents' editing frames are recorded
    bool hasFrameType;  // each frame records whether it is an editing or animation window
};

// Written in this order.
const SceneSection kSaveOrder[] = {
    {"PALETTE", kindPalette, false, false},    {"PREVIEW", kindPreview, false, false},
    {"CHARACTER", kindCharacter, true, false}, {"SCREEN", kindScreen, true, false},
    {"OBJECT", kindCell, true, true},          {"MULTICELL", kindMultiCell, true, true},
};
// Read in this order: palettes first, so that the editors find the palettes they name
// open already; the preview setup last, as it refers to all the others.
const SceneSection kLoadOrder[] = {
    {"PALETTE", kindPalette, false, false},   {"CHARACTER", kindCharacter, true, false},
    {"SCREEN", kindScreen, true, false},      {"OBJECT", kindCell, true, true},
    {"MULTICELL", kindMultiCell, true, true}, {"PREVIEW", kindPreview, false, false},
};

// Frame types of the OBJECT and MULTICELL sections.
enum { frameTypeEditing = 1, frameTypeAnimation = 2 };

// A damaged list may announce any number of windows; no document of the editor opens more
// editing windows than this, so a larger count is read as this many.
const long kMostFramesPerDocument = 64;

// The editing frame of a view, or nullptr for lists, panes and views in other frames.
CCadChildWnd* EditingFrameOf(CView* view)
{
    return view != nullptr ? dynamic_cast<CCadChildWnd*>(view->GetParentFrame()) : nullptr;
}

// The editing frames of a document, one per counted view, in the document's view order.
std::vector<CCadChildWnd*> EditingFramesOf(CDocument* doc)
{
    std::vector<CCadChildWnd*> frames;
    POSITION pos = doc->GetFirstViewPosition();
    while (pos != nullptr) {
        CCadChildWnd* frame = EditingFrameOf(doc->GetNextView(pos));
        if (frame != nullptr && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    }
    return frames;
}

// The MDI children of the main frame from the active one down the window order.
std::vector<CCadChildWnd*> EditingFramesInStackOrder()
{
    std::vector<CCadChildWnd*> frames;
    CMDIFrameWnd* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (main == nullptr || main->m_hWndMDIClient == nullptr)
        return frames;
    for (HWND child = ::GetWindow(main->m_hWndMDIClient, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (CCadChildWnd* frame = dynamic_cast<CCadChildWnd*>(CWnd::FromHandlePermanent(child)))
            frames.push_back(frame);
    }
    return frames;
}

CString Key(const char* format, int a)
{
    CString key;
    key.Format(format, a);
    return key;
}

CString Key(const char* format, int a, int b)
{
    CString key;
    key.Format(format, a, b);
    return key;
}

// Reads one scene's sections and reopens what they name.
class CSceneLayoutReader
{
public:
    CSceneLayoutReader(CTessarinApp& app, const CPropertyList& list, const CString& baseFolder)
        : m_app(app), m_list(list), m_baseFolder(baseFolder)
    {}

    void ReadSection(const SceneSection& section)
    {
        const long count = m_list.GetInt(section.name, "COUNT", 0);
        for (long i = 0; i < count; ++i) {
            const CString documentKey = Key("DOCUMENT%d", (int)i);
            CString stored;
            if (!m_list.GetValueOf(CString(section.name) + "." + documentKey, stored)) {
                // A count larger than the entries written: the list was cut or edited.
                AddMissing(CString(section.name) + "." + documentKey);
                return;
            }
            stored = m_list.GetPath(section.name, documentKey);
            long frameCount = 0;
            if (section.hasFrames) {
                frameCount = m_list.GetInt(section.name, documentKey + ".FRAMECOUNT", 0);
                // A document of an editor without windows has nothing to show: not reopened.
                if (frameCount <= 0)
                    continue;
                frameCount = std::min(frameCount, std::min(kMostFramesPerDocument, (long)m_list.GetCount()));
            }
            bool openedNow = false;
            CDocument* doc = OpenNamed(stored, openedNow);
            if (doc == nullptr) {
                AddMissing(stored);
                continue;
            }
            RestoreFrames(section, doc, (int)i, (int)frameCount, openedNow);
        }
    }

    // One warning naming everything that could not be opened; nothing when all opened.
    void ReportMissing() const
    {
        if (m_missingCount == 0)
            return;
        CString text;
        text.Format(static_cast<UINT>(IDS_SCENE_FILES_MISSING), (const char*)m_missing, m_missingCount);
        AfxMessageBox(text, MB_OK | MB_ICONWARNING);
    }

private:
    // The open document of a stored name (opened now when it was not open: openedNow).
    CDocument* OpenNamed(const CString& stored, bool& openedNow)
    {
        openedNow = false;
        if (stored.IsEmpty())
            return nullptr;
        const CString path =
            m_app.GetOpenDocuments().ResolveLinkedFilePath(stored, FALSE, m_baseFolder, TRUE);
        if (path.IsEmpty())
            return nullptr;
        const bool open = m_app.GetOpenDocuments().IsPathOpen(path) != FALSE;
        if (!open && ::GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES)
            return nullptr;
        CDocument* doc = m_app.OpenDocumentFile(path);
        openedNow = doc != nullptr && !open;
        return doc;
    }

    // Gives the document its frameCount recorded windows, each of its recorded kind (an
    // editing or an animation window in the cell and multi-cell sections). The window the
    // opening made serves the first recorded window of its kind; when none is of its kind
    // (only animation windows were recorded), it goes again once the others are there.
    void RestoreFrames(const SceneSection& section, CDocument* doc, int i, int frameCount, bool openedNow)
    {
        POSITION pos = doc->GetFirstViewPosition();
        CView* first = pos != nullptr ? doc->GetNextView(pos) : nullptr;
        CFrameWnd* opening = first != nullptr ? first->GetParentFrame() : nullptr;
        bool openingTaken = false;
        int restored = 0;
        for (int j = 0; j < frameCount; ++j) {
            const long type = section.hasFrameType
                                  ? m_list.GetInt(section.name, Key("DOCUMENT%d.FRAMETYPE%d", i, j), 0)
                                  : 0;
            // Other values than the two kinds leave the kind open: the editing window.
            const bool animation = type == frameTypeAnimation;
            const bool kindKnown = type == frameTypeEditing || type == frameTypeAnimation;
            auto* openingFrame = dynamic_cast<CCadChildWnd*>(opening);
            const bool takeOpening =
                !openingTaken && (!kindKnown ? j == 0
                                             : openingFrame != nullptr &&
                                                   (openingFrame->IsAnimationFrame() != FALSE) == animation);
            CFrameWnd* frame = nullptr;
            if (takeOpening) {
                frame = opening;
                openingTaken = true;
            } else if (auto* tmpl = dynamic_cast<CTessarinDocTemplate*>(doc->GetDocTemplate())) {
                frame = tmpl->CreateShownFrame(doc, animation);
            } else if (CDocTemplate* plain = doc->GetDocTemplate()) {
                frame = plain->CreateNewFrame(doc, nullptr);
                if (frame != nullptr)
                    plain->InitialUpdateFrame(frame, doc, TRUE);
            }
            if (RestoreFrame(section, doc, frame, i, j))
                ++restored;
        }
        if (openedNow && !openingTaken && restored > 0 && opening != nullptr && ::IsWindow(opening->m_hWnd))
            opening->DestroyWindow();
    }

    // Lays out frame j of document i from its keys; false when it is no editing frame.
    bool RestoreFrame(const SceneSection& section, CDocument* doc, CFrameWnd* frame, int i, int j)
    {
        CCadChildWnd* editing = dynamic_cast<CCadChildWnd*>(frame);
        if (editing == nullptr)
            return false;
        const CString prefix = CString(section.name) + Key(".DOCUMENT%d.FRAME%d", i, j);
        CString placement;
        if (!m_list.GetValueOf(prefix + ".WindowPlacement", placement)) {
            ApplyOlderKeys(section, doc, editing, i, j);
            return true;
        }
        // A frame restored from the scene keeps that layout for the rest of the run.
        if (editing->LoadLayout(prefix, const_cast<CPropertyList*>(&m_list), TRUE))
            m_app.SaveFrameLayout(editing, doc, 0);
        return true;
    }

    // Older scenes describe a frame by its placement and its view's grid, magnification and
    // scroll position (an animation frame also by its three column widths, a multi-cell
    // frame's cell list by keys of its own). They are put into a section of the frame's
    // present form, which the frame reads like any layout; the canvas takes its keys too.
    void ApplyOlderKeys(const SceneSection& section, CDocument* doc, CCadChildWnd* frame, int i, int j)
    {
        static const char kSection[] = "SceneFrame";
        const CString name(section.name);
        const bool animation = frame->IsAnimationFrame() != FALSE;
        const CString viewKey = CString(kSection) + (!section.hasFrameType ? ".View0"
                                                     : animation           ? ".Anime"
                                                                           : ".View");
        CPropertyList older;
        CString text;
        if (m_list.GetValueOf(name + Key(".DOCUMENT%d.PLACEMENT%d", i, j), text))
            older.SetString(kSection, "WindowPlacement", text);
        older.SetInt(viewKey, "Grid", m_list.GetInt(name, Key("DOCUMENT%d.GRID%d", i, j), 1));
        older.SetInt(viewKey, "Mag", m_list.GetInt(name, Key("DOCUMENT%d.MAG%d", i, j), 1));
        int x = 0, y = 0, z = 0;
        if (m_list.GetValueOf(name + Key(".DOCUMENT%d.SCROLL%d", i, j), text) &&
            sscanf((const char*)text, "%i,%i", &x, &y) == 2)
            older.SetString(viewKey, "Scroll", Key("%d,", x) + Key("%d", y));
        if (animation && section.hasFrameType &&
            m_list.GetValueOf(name + Key(".DOCUMENT%d.ANIMESPLITTER%d", i, j), text) &&
            sscanf((const char*)text, "%i,%i,%i", &x, &y, &z) == 3) {
            older.SetInt(kSection, "ColumnSize0", x);
            older.SetInt(kSection, "ColumnSize1", y);
            older.SetInt(kSection, "ColumnSize2", z);
        }
        if (!animation && name == "MULTICELL") {
            const CString cellList = name + Key(".CellList%d.", j);
            for (int line = 0; line < m_list.GetCount(); ++line) {
                const CString entry = m_list.GetLineName(line);
                CString value;
                if (entry.Left(cellList.GetLength()) == cellList && m_list.GetLineValue(line, value))
                    older.SetString(kSection, "CellList." + entry.Mid(cellList.GetLength()), value);
            }
        }
        frame->LoadLayout(kSection, &older, TRUE);
        if (CCadScrollView* view = CanvasOf(doc, frame)) {
            view->LoadLayout(viewKey, &older);
            view->RestoreScrollPosition();
            view->Invalidate();
        }
    }

    // The frame's active canvas, else the document's first canvas in that frame.
    static CCadScrollView* CanvasOf(CDocument* doc, CFrameWnd* frame)
    {
        if (CCadScrollView* active = dynamic_cast<CCadScrollView*>(frame->GetActiveView()))
            return active;
        POSITION pos = doc->GetFirstViewPosition();
        while (pos != nullptr) {
            CView* view = doc->GetNextView(pos);
            if (view->GetParentFrame() == frame)
                if (CCadScrollView* canvas = dynamic_cast<CCadScrollView*>(view))
                    return canvas;
        }
        return nullptr;
    }

    void AddMissing(const CString& name)
    {
        m_missing += name + "\n";
        ++m_missingCount;
    }

    CTessarinApp& m_app;
    const CPropertyList& m_list;
    CString m_baseFolder;
    CString m_missing;
    int m_missingCount = 0;
};

// Activates the editing frames from the highest layer id down, so that layer 0 ends on top.
void RestackByLayer()
{
    CMDIFrameWnd* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (main == nullptr)
        return;
    std::multimap<long, CCadChildWnd*, std::greater<long>> byLayer;
    for (CCadChildWnd* frame : EditingFramesInStackOrder())
        byLayer.emplace(frame->GetLayerID(), frame);
    for (const auto& entry : byLayer)
        main->MDIActivate(entry.second);
}

}  // namespace

BOOL CTessarinApp::SaveSceneLayout(CArchive& ar, LPCTSTR scenePath)
{
    const CString baseFolder = FolderOfFullPath(scenePath);
    const std::vector<CCadChildWnd*> stacked = EditingFramesInStackOrder();
    for (size_t layer = 0; layer < stacked.size(); ++layer)
        stacked[layer]->SetLayerID((long)layer);

    CPropertyList list;
    list.SetInt("FILE", "VERSION", 1);
    for (const SceneSection& section : kSaveOrder) {
        CDocTemplate* tmpl = m_openDocuments.GetTemplateOfKind(section.kind);
        if (tmpl == nullptr) {
            list.SetInt(section.name, "COUNT", 0);
            continue;
        }
        int i = 0;
        POSITION pos = tmpl->GetFirstDocPosition();
        while (pos != nullptr) {
            CDocument* doc = tmpl->GetNextDoc(pos);
            // A document never saved (a new setup nobody touched, a file the user chose not to
            // save) has no file the scene could name: it is left out, so that the scene opens
            // again without a missing file.
            const CAssocDoc* assoc = DYNAMIC_DOWNCAST(CAssocDoc, doc);
            if (assoc != nullptr && assoc->IsNew())
                continue;
            const CString documentKey = Key("DOCUMENT%d", i);
            CString relative;
            if (!MakeRelativePath(relative, baseFolder, doc->GetPathName()))
                relative = doc->GetPathName();
            list.SetPath(section.name, documentKey, relative);
            if (section.hasFrames) {
                const std::vector<CCadChildWnd*> frames = EditingFramesOf(doc);
                list.SetInt(section.name, documentKey + ".FRAMECOUNT", (long)frames.size());
                for (size_t j = 0; j < frames.size(); ++j) {
                    if (section.hasFrameType)
                        list.SetInt(section.name, Key("DOCUMENT%d.FRAMETYPE%d", i, (int)j),
                                    frames[j]->IsAnimationFrame() ? frameTypeAnimation : frameTypeEditing);
                    const CString prefix = CString(section.name) + Key(".DOCUMENT%d.FRAME%d", i, (int)j);
                    frames[j]->SaveLayout(prefix, &list);
                }
            }
            ++i;
        }
        list.SetInt(section.name, "COUNT", i);
    }
    ar.WriteString(SceneLayoutHeader);
    ar.WriteString("\n");
    list.Serialize(ar);
    return TRUE;
}

BOOL CTessarinApp::LoadSceneLayout(CArchive& ar, LPCTSTR scenePath)
{
    CPropertyList list;
    if (!ReadSceneLayoutList(ar, list))
        return FALSE;
    const CString baseFolder =
        list.GetInt("FILE", "VERSION", 0) >= 1 ? FolderOfFullPath(scenePath) : CString();

    COpenDocumentRegistry& registry = GetOpenDocuments();
    const BOOL wasBatch = registry.IsBatchOpen();
    const BOOL wasCollecting = registry.IsCollectingOpenedPaths();
    registry.SetBatchOpen(TRUE, FALSE);
    CSceneLayoutReader reader(*this, list, baseFolder);
    for (const SceneSection& section : kLoadOrder)
        reader.ReadSection(section);
    RestackByLayer();
    reader.ReportMissing();
    registry.SetBatchOpen(wasBatch, wasCollecting);
    return TRUE;
}
