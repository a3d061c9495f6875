// CProjectView: the project window's tree, its recent-projects box and its commands.
#include "app/ProjectView.h"

#include "app/ProjectDockFrame.h"

#include "framework/AppHelpers.h"
#include "graphics/PathFunctions.h"

#include "app/ProjectTreeService.h"
#include "app/TessarinApp.h"
#include "app/TreeNodeFile.h"
#include "app/TreeNodePeer.h"
#include "app/TreeNodeProject.h"
#include "platform/Gdi.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/RecentFileList.h"
#include "platform/ResourceLoader.h"
#include "res/ProjectTreeIds.h"
#include "res/resource.h"

#include <shellapi.h>

#include <algorithm>

// Shows the service's project tree in a tree control and turns menu commands, double clicks and
// label edits into work on its nodes. Window messages enter at WindowProc, which sends commands to
// RunCommand and tree notices to OnTreeNotify. Commands gather the marked nodes, copy the paths
// they need, act on the files, and then let the project tree service rescan or send its notices.
// The service owns the nodes, so node pointers held here last no longer than the next rebuild.
// m_recentPaths runs parallel to the recent-projects box and is refilled together with it.
IMPLEMENT_DYNCREATE(CProjectView, CView)

namespace {
// The colour of the kind images' transparent pixels (RGB 255, 1, 1).
constexpr COLORREF kImageMask = 0x0101FF;
// Icons of the document templates, in image-list order: palette, character, screen,
// cell, multi-cell, preview, scene.
const UINT kKindIcons[7] = {IDI_PALETTE_DOC,    IDI_CHARACTER_DOC, IDI_SCREEN_DOC, IDI_CELL_DOC,
                            IDI_MULTI_CELL_DOC, IDI_PREVIEW_DOC,   IDI_SCENE_DOC};
// Variants of each kind's image: bit 1 not open (darkened), bit 2 outside the project,
// bit 8 outdated.
const int kVariantFlags[7] = {1, 2, 3, 8, 9, 10, 11};

// The icons of one image size: the kind's own and the two marks drawn over it.
struct KindIcons {
    // Loaded anew for each kind and destroyed after that kind's images are made, while the two
    // marks below live through the whole rebuild. Any of the three may be null.
    HICON kind;
    HICON outside;
    HICON outdated;
};

// One kind image of size x size with the variant flags drawn in: the icon on the mask
// colour, the marks over it, and for a file that is not open every drawn pixel darkened to
// three quarters. A missing icon leaves its part clear, so the image indexes stay put.
HBITMAP MakeKindImage(const KindIcons& icons, int size, int flags)
{
    DWORD* bits = nullptr;
    // The pixels are reached twice: through GDI for the icons and through bits for the darkening.
    // bits points into the bitmap, so it is good only while the bitmap lives. The caller owns the
    // returned bitmap and must delete it.
    HBITMAP bitmap = CreateTopDownDib32(size, size, &bits);
    if (bitmap == nullptr)
        return nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    RECT all = {0, 0, size, size};
    HBRUSH mask = ::CreateSolidBrush(kImageMask);
    ::FillRect(dc, &all, mask);
    ::DeleteObject(mask);
    if (icons.kind != nullptr)
        ::DrawIconEx(dc, 0, 0, icons.kind, size, size, 0, nullptr, DI_NORMAL);
    // The marks go on before the darkening, so a closed file's marks are darkened along with its
    // icon. Flags 11 (1 + 2 + 8) gives both marks, darkened.
    if ((flags & 2) && icons.outside != nullptr)
        ::DrawIconEx(dc, 0, 0, icons.outside, size, size, 0, nullptr, DI_NORMAL);
    if ((flags & 8) && icons.outdated != nullptr)
        ::DrawIconEx(dc, 0, 0, icons.outdated, size, size, 0, nullptr, DI_NORMAL);
    ::GdiFlush();
    // A COLORREF keeps red in its lowest byte while the section keeps it in the third, so the mask
    // 0x0101FF has to be looked for as 0xFF0101. The GdiFlush above matters here: without it,
    // drawing still queued could land after the pixels are read.
    if (flags & 1) {
        // The section's pixels are 0x00RRGGBB.
        const DWORD maskPixel = (DWORD)GetRValue(kImageMask) << 16 | (DWORD)GetGValue(kImageMask) << 8 |
                                (DWORD)GetBValue(kImageMask);
        DWORD* pixel = bits;
        for (int n = 0; n < size * size; ++n, ++pixel) {
            // Mask pixels must keep their exact value, since the image list finds transparency by
            // comparing with it. Darkened, red 255 would become 191 and the background would show
            // as a solid square. The top byte is left out of the comparison because it carries no
            // colour.
            if ((*pixel & 0xFFFFFF) == maskPixel)
                continue;
            // Multiplying before dividing keeps the precision of whole numbers: 200 * 24 / 32 is
            // 150, and 255 gives 191.
            const DWORD r = (*pixel >> 16 & 0xFF) * 24 / 32;
            const DWORD g = (*pixel >> 8 & 0xFF) * 24 / 32;
            const DWORD b = (*pixel & 0xFF) * 24 / 32;
            *pixel = r << 16 | g << 8 | b;
        }
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return bitmap;
}

// The last dot counts only when it comes after the last separator: "C:\a.b\file" has its dot at 4
// and its slash at 6, so the result is empty. With neither in the path both searches give -1 and
// the result is empty too.
CString ExtensionWithDot(const CString& path)
{
    const int dot = path.ReverseFind('.');
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    return dot > slash ? path.Mid(dot) : CString();
}

// Anything that is not a file node, a null pointer included, fails the downcast and counts as no
// scene.
bool IsSceneNode(CTreeNode* node)
{
    CTreeNodeFile* file = DYNAMIC_DOWNCAST(CTreeNodeFile, node);
    return file != nullptr && ExtensionWithDot(file->GetPath()).CompareNoCase(".zsn") == 0;
}
}  // namespace

// Works on the path's text first and then on the disk, but changes nothing itself. The file's own
// existence is not tested, only the folders leading to it. DeleteMarked asks it directly before
// handing the path to the shell.
BOOL IsDeletableProjectFile(LPCTSTR path, LPCTSTR folder)
{
    if (path == nullptr || folder == nullptr || *folder == '\0')
        return FALSE;
    CString text(path);
    text.Replace('/', '\\');
    CString root(folder);
    root.Replace('/', '\\');
    // Trailing backslashes go so that the length of root tells where the rest of the path begins.
    // The limit of 3 keeps a drive root such as "C:\" whole, and the Mid below skips no extra
    // character in that case.
    while (root.GetLength() > 3 && root.Right(1) == "\\")
        root = root.Left(root.GetLength() - 1);
    if (!IsPathInFolder(text, root))
        return FALSE;
    // Every step below the project folder must be a plain name and every folder on the
    // way a real folder, not a link that may point anywhere.
    CString rest = text.Mid(root.GetLength() + (root.Right(1) == "\\" ? 0 : 1));
    CString walked = root;
    int start = 0;
    // Walks one step at a time. For root "C:\P" and "C:\P\a\b.zsn" the rest is "a\b.zsn": "a" must
    // be an existing real folder, while "b.zsn", being last, is checked by name alone. A doubled
    // backslash yields an empty step and refuses the path.
    while (start < rest.GetLength()) {
        int end = rest.Find('\\', start);
        const bool last = end < 0;
        if (last)
            end = rest.GetLength();
        const CString step = rest.Mid(start, end - start);
        if (step.IsEmpty() || step == "." || step == "..")
            return FALSE;
        walked += "\\" + step;
        if (!last) {
            // A reparse point covers junctions and symbolic links, through which a path that reads
            // as inside the project could lead elsewhere. A folder that is missing or cannot be
            // read refuses the path as well.
            const DWORD attributes = ::GetFileAttributesA(walked);
            if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
                (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
                return FALSE;
        }
        start = end + 1;
    }
    return TRUE;
}

CProjectView::CProjectView() = default;

// WM_DESTROY unregisters the view too; doing it here covers a view that goes without having
// received that message, so the service keeps no pointer to a deleted view.
CProjectView::~CProjectView() { GetProjectTreeService().RemoveView(this); }

void CProjectView::OnDraw(CDC*) {}

// The tree must exist before the view registers, because the service may send a rebuild hint to
// any registered view. A FALSE from here makes WM_CREATE return -1, which makes the creation of
// the window fail.
BOOL CProjectView::OnCreateView()
{
    ModifyStyle(0, WS_CLIPCHILDREN);
    // The size is a placeholder: WM_SIZE stretches the tree over the whole client area.
    if (!m_tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), this, IDC_PROJECT_TREE))
        return FALSE;
    m_tree.Initialize();
    m_tree.SetMultiSelect(1);
    m_tree.ModifyStyle(0, TVS_EDITLABELS);
    GetProjectTreeService().AddView(this);
    m_initialised = true;
    RebuildTree();
    return TRUE;
}

void CProjectView::OnUpdate(CView*, LPARAM lHint, CObject*)
{
    // The flag is set at the end of OnCreateView and cleared at WM_DESTROY, so hints outside that
    // span are dropped instead of reaching a tree without a window.
    if (!m_initialised)
        return;
    if (lHint == kProjectHintRebuild)
        RebuildTree();
    else if (lHint != kProjectHintFileState)
        m_tree.Invalidate();
}

void CProjectView::RebuildTree()
{
    if (m_tree.GetSafeHwnd() == nullptr)
        return;
    // Redrawing is off while items are deleted and inserted, to avoid flicker, and must be turned
    // on again on the way out. No path returns between the two calls.
    m_tree.SetRedraw(FALSE);
    m_tree.DeleteAllItems();
    // The anchor would otherwise still name an item that has just been deleted.
    m_tree.SetAnchor(nullptr);
    if (CTreeNodeProject* root = GetProjectTreeService().GetRoot()) {
        if (HTREEITEM item = root->InsertIntoTree(&m_tree, nullptr, nullptr))
            m_tree.SortChildren(item);
    } else {
        CString text;
        text.LoadString(IDS_NO_PROJECT);
        m_tree.InsertItem(text, 0, 0);
    }
    m_tree.SetRedraw(TRUE);
    m_tree.Invalidate();
    CTessarinApp* app = GetTessarinApp();
    FillRecentBox(app != nullptr ? app->GetProject().GetFolder().GetString() : "");
    UpdateToggles();
}

void CProjectView::UpdateToggles()
{
    if (CProjectDockFrame* frame = CProjectDockFrame::FromView(this))
        frame->UpdateToggles();
}

// Each toggle turns its option over first and then lets the frame's bar read the new state, so the
// buttons follow the options and not the clicks.
void CProjectView::OnToggle(UINT id)
{
    if (id == ID_PROJECT_AUTO_HIGHLIGHT) {
        if (CTessarinApp* app = GetTessarinApp())
            app->m_projectSyncSelectNode = app->m_projectSyncSelectNode ? 0 : 1;
    } else if (id == ID_PROJECT_DISPLAY_FILTER) {
        // Only opened documents are listed while it is on: the tree is built again.
        GetProjectTreeService().SetDisplayFilter(!GetProjectTreeService().IsDisplayFilterOn());
        GetProjectTreeService().Rescan();
    }
    UpdateToggles();
}

CComboBox* CProjectView::GetRecentBox() const
{
    CProjectDockFrame* frame = CProjectDockFrame::FromView(this);
    return frame != nullptr ? frame->GetRecentBox() : nullptr;
}

BOOL CProjectView::SelectNode(CTreeNode* node)
{
    // The same node can be shown by several project windows, so the peer is looked up for this
    // view's own tree.
    CTreeNodePeer* peer = node != nullptr ? node->FindPeer(&m_tree) : nullptr;
    if (peer == nullptr)
        return FALSE;
    // When the caret is already on the item nothing is touched, and the marks stay as they are.
    if (m_tree.GetSelectedItem() != peer->GetItem()) {
        m_tree.ClearSelectionExcept(nullptr);
        m_tree.SelectItem(peer->GetItem());
        m_tree.SetAnchor(nullptr);
    }
    return TRUE;
}

// Items whose peer is of another class or has no node are passed over. The pointers belong to the
// project tree, so callers that open, save or delete copy the paths out before they act.
std::vector<CTreeNode*> CProjectView::CollectMarkedNodes()
{
    std::vector<CTreeNode*> nodes;
    for (HTREEITEM item = m_tree.GetFirstSelectedItem(); item != nullptr;
         item = m_tree.GetNextSelectedItem(item)) {
        CTreeNodePeer* peer = DYNAMIC_DOWNCAST(CTreeNodePeer, m_tree.GetPeer(item));
        if (peer != nullptr && peer->GetNode() != nullptr)
            nodes.push_back(peer->GetNode());
    }
    return nodes;
}

// A scene marked alone passes, and so do several files without a scene; a scene together with one
// other node is refused.
BOOL CProjectView::RefusesMultipleWithScene(const std::vector<CTreeNode*>& nodes) const
{
    return nodes.size() > 1 && std::any_of(nodes.begin(), nodes.end(), IsSceneNode);
}

void CProjectView::FillRecentBox(LPCTSTR select, BOOL shortened)
{
    CComboBox* box = GetRecentBox();
    if (box == nullptr)
        return;
    box->SetRedraw(FALSE);
    box->ResetContent();
    m_recentPaths.clear();
    // Stays -1 when no entry equals select, and SetCurSel(-1) then leaves the box without a
    // selection.
    int selected = -1;
    CTessarinApp* app = GetTessarinApp();
    CRecentFileList* list = app != nullptr ? app->GetProject().GetRecentProjects() : nullptr;
    for (int i = 0; list != nullptr && i < list->GetSize(); ++i) {
        const CString path = (*list)[i];
        // The list holds the projects only: the empty slots after them would make it drop
        // down as tall as the whole list for a single project.
        if (path.IsEmpty())
            break;
        box->AddString(shortened ? CRecentFileList::AbbreviatePath(path, 40, TRUE) : path);
        // The full path is kept even when the box shows a shortened text, because the chosen index
        // is turned back into a path through this vector. It must grow in step with AddString.
        m_recentPaths.push_back(path);
        if (select != nullptr && !path.IsEmpty() && path.CompareNoCase(select) == 0)
            selected = i;
    }
    box->SetCurSel(selected);
    // The list drops at least as wide as the box was made to drop.
    if (FitComboDropWidth(box) < CProjectDockFrame::kRecentBoxDropWidth)
        box->SetDroppedWidth(CProjectDockFrame::kRecentBoxDropWidth);
    box->SetRedraw(TRUE);
    box->Invalidate();
}

void CProjectView::OnRecentDropDown()
{
    CTessarinApp* app = GetTessarinApp();
    FillRecentBox(app != nullptr ? app->GetProject().GetFolder().GetString() : "", FALSE);
}

void CProjectView::OnRecentCloseUp()
{
    // The close-up may come before or after the confirmation of a choice: the entry chosen
    // stays selected at its place, so that a confirmation that follows still finds it.
    CComboBox* box = GetRecentBox();
    const int index = box != nullptr ? box->GetCurSel() : -1;
    CString select;
    if (index >= 0 && index < (int)m_recentPaths.size())
        select = m_recentPaths[index];
    // With no entry selected the current project's folder is used, so dropping the list down and
    // dismissing it brings the current project back.
    if (select.IsEmpty())
        if (CTessarinApp* app = GetTessarinApp())
            select = app->GetProject().GetFolder();
    FillRecentBox(select, TRUE);
}

void CProjectView::OnRecentChosen()
{
    CComboBox* box = GetRecentBox();
    const int index = box != nullptr ? box->GetCurSel() : -1;
    CTessarinApp* app = GetTessarinApp();
    if (index < 0 || index >= (int)m_recentPaths.size() || app == nullptr)
        return;
    // This has to be a copy: opening a project can rebuild the tree, and RebuildTree calls
    // FillRecentBox, which clears m_recentPaths.
    const CString path = m_recentPaths[index];
    if (path.IsEmpty()) {
        // An empty slot of the full list opens nothing.
        FillRecentBox(app->GetProject().GetFolder(), TRUE);
        return;
    }
    // A project that could not be opened loses its place in the recent list. The search ignores
    // case, and it stops after the removal because the later entries then move up.
    if (!app->OpenProjectFolder(path, TRUE)) {
        CRecentFileList* list = app->GetProject().GetRecentProjects();
        for (int i = 0; i < list->GetSize(); ++i) {
            if ((*list)[i].CompareNoCase(path) == 0) {
                list->Remove(i);
                break;
            }
        }
    }
    FillRecentBox(path);
}

// Uses the marked nodes and falls back to the caret's node when none is marked. Nothing opens when
// a scene is marked together with other nodes.
int CProjectView::OpenMarked()
{
    std::vector<CTreeNode*> nodes = CollectMarkedNodes();
    if (nodes.empty())
        if (CTreeNodePeer* peer = DYNAMIC_DOWNCAST(CTreeNodePeer, m_tree.GetPeer(m_tree.GetSelectedItem())))
            if (peer->GetNode() != nullptr)
                nodes.push_back(peer->GetNode());
    if (nodes.empty() || RefusesMultipleWithScene(nodes))
        return 0;
    // The paths are taken first: opening may rebuild nodes.
    std::vector<CString> files, folders;
    for (CTreeNode* node : nodes) {
        if (node->IsKindOf(RUNTIME_CLASS(CTreeNodeFile)))
            files.push_back(node->GetFullPath());
        else if (node->IsKindOf(RUNTIME_CLASS(CTreeNodeDir)))
            folders.push_back(node->GetFullPath());
    }
    int done = 0;
    CWinApp* app = AfxGetApp();
    if (files.size() > 1) {
        done = OpenMarkedFilesAsBatch(files);
    } else {
        // At most one file gets here, since two or more went to the batch. A file that opens also
        // becomes the related file of the project tree.
        for (const CString& path : files) {
            if (app != nullptr && app->OpenDocumentFile(path) != nullptr) {
                GetProjectTreeService().SetRelatedFile(path);
                ++done;
            }
        }
    }
    // Folders open only when no file is marked: one file and two folders open just the file and
    // return 1. ShellExecute reports success with a value above 32.
    if (files.empty()) {
        for (const CString& folder : folders) {
            if ((INT_PTR)::ShellExecuteA(nullptr, "open", folder, nullptr, folder, SW_SHOWNORMAL) > 32)
                ++done;
        }
    }
    m_tree.Invalidate();
    return done;
}

int CProjectView::DuplicateMarked()
{
    const std::vector<CTreeNode*> nodes = CollectMarkedNodes();
    if (RefusesMultipleWithScene(nodes))
        return 0;
    std::vector<CString> paths;
    for (CTreeNode* node : nodes) {
        if (node->IsKindOf(RUNTIME_CLASS(CTreeNodeFile)))
            paths.push_back(node->GetFullPath());
    }
    CTessarinApp* app = GetTessarinApp();
    const CString project = app != nullptr ? app->GetProject().GetFolder() : CString();
    int copies = 0;
    for (const CString& marked : paths) {
        const CString source = SavedPathForDuplicate(marked);
        // An empty path means there is no file on disk to copy from, so this one is skipped and
        // the rest go on.
        if (source.IsEmpty())
            continue;
        CString folder = FolderPartOf(source);
        // A file outside the project is copied into the project's folder for its kind. If there is
        // no such folder, the copy stays beside the source.
        if (!IsPathInFolder(source, project) && app != nullptr) {
            const CString kindFolder = app->GetProject().GetMaterialFolderFor(source);
            if (!kindFolder.IsEmpty())
                folder = kindFolder;
        }
        const CString extension = ExtensionWithDot(source);
        // The folder part comes without its closing backslash, hence the + 1. For
        // "C:\P\a\hero.zsn" the folder part is 6 long, Mid(7) gives "hero.zsn", and taking off the
        // 4 characters of ".zsn" leaves "hero".
        CString base = source.Mid(FolderPartOf(source).GetLength() + 1);
        base = base.Left(base.GetLength() - extension.GetLength());
        CString suffix;
        suffix.LoadString(IDS_DUPLICATE_FIRST_SUFFIX);
        CString target = folder + "\\" + base + suffix + extension;
        // The first name uses the fixed suffix and the next ones are numbered from 1 until a name
        // is free. The limit of 10000 ends the search in any case; the copy below then fails on
        // the taken name.
        for (int n = 1; ::GetFileAttributesA(target) != INVALID_FILE_ATTRIBUTES && n < 10000; ++n) {
            suffix.Format(IDS_DUPLICATE_SUFFIX, n);
            target = folder + "\\" + base + suffix + extension;
        }
        // TRUE makes the copy fail when the target exists, so a file created after the search
        // above is not overwritten. A failure is shown, and the remaining files are still tried.
        if (!::CopyFileA(source, target, TRUE)) {
            AfxMessageBox(SystemErrorText(::GetLastError()), MB_ICONERROR);
            continue;
        }
        ++copies;
    }
    // One rescan after all copies brings them into the tree; a rescan inside the loop would read
    // the disk again for each file.
    if (copies > 0)
        GetProjectTreeService().Rescan();
    return copies;
}

int CProjectView::DeleteMarked()
{
    // Both paths are copied out of the node, so no node is used once questions are asked and
    // notices sent. full is what gets deleted, stored is the text shown in the question.
    struct Target {
        CString full;
        CString stored;
    };
    std::vector<Target> targets;
    for (CTreeNode* node : CollectMarkedNodes()) {
        CTreeNodeFile* file = DYNAMIC_DOWNCAST(CTreeNodeFile, node);
        if (file == nullptr)
            continue;
        // The open state is brought up to date first, because an open file must be left out of the
        // targets.
        file->RefreshState();
        if (!file->IsOpen())
            targets.push_back({file->GetFullPath(), file->GetPath()});
    }
    CTessarinApp* app = GetTessarinApp();
    const CString project = app != nullptr ? app->GetProject().GetFolder() : CString();
    int deleted = 0;
    for (const Target& target : targets) {
        // A file outside the project is never deleted from the disk here and raises no question;
        // it goes straight to the closed notice below.
        if (IsPathInFolder(target.full, project)) {
            CString question;
            question.Format(IDS_DELETE_FILE_QUESTION, target.stored.GetString());
            if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
                continue;
            // Tested after the answer, so the folders are looked at as they are just before the
            // deletion and not as they were when the question appeared.
            if (!IsDeletableProjectFile(target.full, project))
                continue;
            // The shell takes a list ending in two NULs.
            std::vector<char> from(target.full.GetString(),
                                   target.full.GetString() + target.full.GetLength());
            from.push_back('\0');
            from.push_back('\0');
            SHFILEOPSTRUCTA operation = {};
            CWnd* owner = AfxGetMainWnd();
            operation.hwnd = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
            operation.wFunc = FO_DELETE;
            operation.pFrom = from.data();
            // FOF_ALLOWUNDO sends the file to the recycle bin. The shell's own confirmation and
            // error windows are off because the user has already been asked above.
            operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
            if (::SHFileOperationA(&operation) == 0 && !operation.fAnyOperationsAborted)
                ++deleted;
        }
        // Reached after the shell call whatever its result, and for files outside the project. A
        // "No" or a refused path has already moved on to the next target. Without the application
        // object the service is told directly.
        if (app != nullptr)
            app->GetOpenDocuments().NotifyDocumentClosed(target.full);
        else
            GetProjectTreeService().OnDocumentClosed(target.full);
    }
    return deleted;
}

// TRUE means that the id belongs to this view, even when the command found nothing to do. With
// FALSE, WindowProc goes on to the recent box's notices and the base class.
BOOL CProjectView::RunCommand(UINT id)
{
    switch (id) {
    case ID_PROJECT_OPEN: OpenMarked(); return TRUE;
    case ID_PROJECT_DUPLICATE: DuplicateMarked(); return TRUE;
    case ID_PROJECT_DELETE: DeleteMarked(); return TRUE;
    case ID_PROJECT_RESCAN: GetProjectTreeService().Rescan(); return TRUE;
    case ID_PROJECT_NEW: NewAtCaret(); return TRUE;
    case ID_PROJECT_CLOSE_FILE: CloseMarked(); return TRUE;
    case ID_PROJECT_SAVE: SaveMarked(FALSE); return TRUE;
    case ID_PROJECT_SAVE_AS: SaveMarked(TRUE); return TRUE;
    case ID_PROJECT_IMPORT: ImportMarked(); return TRUE;
    case ID_PROJECT_AUTO_HIGHLIGHT:
    case ID_PROJECT_DISPLAY_FILTER: OnToggle(id); return TRUE;
    case ID_PROJECT_SPECIFY_FOLDER:
        if (CTessarinApp* app = GetTessarinApp())
            app->OnSpecifyProjectFolder();
        return TRUE;
    default: return FALSE;
    }
}

void CProjectView::ShowContextMenu(CPoint screen)
{
    // Windows sends -1, -1 when the menu is called from the keyboard, so it opens near the view's
    // top left corner instead of at the mouse.
    if (screen.x == -1 && screen.y == -1) {
        screen = CPoint(5, 5);
        ClientToScreen(&screen);
    }
    HMENU menu = LoadMenuForLanguage(IDR_PROJECT_MENU);
    if (menu == nullptr)
        return;
    HMENU popup = ::GetSubMenu(menu, 0);
    const std::vector<CTreeNode*> nodes = CollectMarkedNodes();
    const bool refused = RefusesMultipleWithScene(nodes);
    const bool anyFile = std::any_of(nodes.begin(), nodes.end(), [](CTreeNode* node) {
        return node->IsKindOf(RUNTIME_CLASS(CTreeNodeFile));
    });
    const bool anyFolder = std::any_of(nodes.begin(), nodes.end(), [](CTreeNode* node) {
        return node->IsKindOf(RUNTIME_CLASS(CTreeNodeDir));
    });
    // Matches OpenMarked, which hands folders to the shell only when no file is marked.
    if (!anyFile && anyFolder) {
        CString text;
        text.LoadString(IDS_OPEN_WITH_EXPLORER);
        ::ModifyMenuA(popup, ID_PROJECT_OPEN, MF_BYCOMMAND | MF_STRING, ID_PROJECT_OPEN, text);
    }
    const bool anyClosed = std::any_of(nodes.begin(), nodes.end(), [](CTreeNode* node) {
        CTreeNodeFile* file = DYNAMIC_DOWNCAST(CTreeNodeFile, node);
        return file != nullptr && !file->IsOpen();
    });
    ::EnableMenuItem(popup, ID_PROJECT_OPEN, (nodes.empty() || refused) ? MF_GRAYED : MF_ENABLED);
    ::EnableMenuItem(popup, ID_PROJECT_DUPLICATE, (!anyFile || refused) ? MF_GRAYED : MF_ENABLED);
    ::EnableMenuItem(popup, ID_PROJECT_DELETE, anyClosed ? MF_ENABLED : MF_GRAYED);
    ::EnableMenuItem(popup, ID_PROJECT_RESCAN, GetProjectTreeService().GetRoot() ? MF_ENABLED : MF_GRAYED);
    UpdateFileCommandStates(popup, nodes);
    // TPM_RETURNCMD gives back the chosen id instead of sending WM_COMMAND, and 0 when the menu is
    // dismissed. popup is part of menu, so destroying menu afterwards frees both.
    const UINT chosen = (UINT)::TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, 0,
                                               GetSafeHwnd(), nullptr);
    ::DestroyMenu(menu);
    // RunCommand does not know this id, so it goes to the main window.
    if (chosen == ID_VIEW_PROPERTIES) {
        if (CWnd* main = AfxGetMainWnd())
            main->SendMessage(WM_COMMAND, ID_VIEW_PROPERTIES);
    } else if (chosen != 0) {
        RunCommand(chosen);
    }
}

BOOL CProjectView::OnTreeNotify(NMHDR* header, LRESULT* result)
{
    if (header->hwndFrom != m_tree.GetSafeHwnd())
        return FALSE;
    switch (header->code) {
    case TVN_EX_IMAGELISTREBUILT: {
        NMTREEIMAGES* notice = reinterpret_cast<NMTREEIMAGES*>(header);
        const int size = notice->iconSize;
        KindIcons icons = {};
        icons.outside = LoadIconForLanguage(IDI_OUTSIDE_PROJECT, size, size, nullptr, LR_VGACOLOR);
        icons.outdated = LoadIconForLanguage(IDI_OUTDATED, size, size, nullptr, LR_VGACOLOR);
        for (int kind = 0; kind < 7; ++kind) {
            icons.kind = LoadIconForLanguage(kKindIcons[kind], size, size, nullptr, LR_VGACOLOR);
            // Adds eight images per kind: the plain one for variant -1, then the seven in the
            // order of kVariantFlags. Counted from the first image added here, kind 2 with flags 9
            // (entry 4) is image 2 * 8 + 1 + 4 = 21. Changing either table's order moves these
            // indexes.
            for (int variant = -1; variant < 7; ++variant) {
                HBITMAP image = MakeKindImage(icons, size, variant < 0 ? 0 : kVariantFlags[variant]);
                notice->imageList->Add(image, kImageMask);
                if (image != nullptr)
                    ::DeleteObject(image);
            }
            if (icons.kind != nullptr)
                ::DestroyIcon(icons.kind);
        }
        for (HICON mark : {icons.outside, icons.outdated})
            if (mark != nullptr)
                ::DestroyIcon(mark);
        *result = TRUE;
        return TRUE;
    }
    case TVN_EX_DBLCLK: {
        NMTREEVIEWA* notice = reinterpret_cast<NMTREEVIEWA*>(header);
        // The peer decides what a double click does; an item without a peer ignores it.
        if (CTreeItemPeer* peer = m_tree.GetPeer(notice->itemNew.hItem))
            peer->OnActivate(this);
        *result = 0;
        return TRUE;
    }
    case TVN_BEGINLABELEDITA: {
        NMTVDISPINFOA* info = reinterpret_cast<NMTVDISPINFOA*>(header);
        CTreeNodePeer* peer = DYNAMIC_DOWNCAST(CTreeNodePeer, m_tree.GetPeer(info->item.hItem));
        const bool file = peer != nullptr && peer->GetNode() != nullptr &&
                          peer->GetNode()->IsKindOf(RUNTIME_CLASS(CTreeNodeFile));
        *result = file ? FALSE : TRUE;  // TRUE refuses the edit
        // Remembers whether an edit was really allowed, so that the end notice is acted on only
        // for such an edit.
        m_editing = file;
        return TRUE;
    }
    case TVN_ENDLABELEDITA: {
        NMTVDISPINFOA* info = reinterpret_cast<NMTVDISPINFOA*>(header);
        *result = FALSE;  // the label shows the node's name, set by the node itself
        // One edit ends once, although the control may tell of its end again while the
        // edit window goes.
        if (!m_editing)
            return TRUE;
        // Cleared before Rename, so an end notice that arrives while the rename runs is ignored.
        m_editing = false;
        CTreeNodePeer* peer = DYNAMIC_DOWNCAST(CTreeNodePeer, m_tree.GetPeer(info->item.hItem));
        // The text is null when the edit was cancelled, and the name then stays.
        if (info->item.pszText == nullptr || peer == nullptr || peer->GetNode() == nullptr)
            return TRUE;
        CTreeNode* node = peer->GetNode();
        if (node->Rename(info->item.pszText))
            m_tree.SetItemText(info->item.hItem, node->GetDisplayName());
        return TRUE;
    }
    default: return FALSE;
    }
}

LRESULT CProjectView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        // The base class goes first, so the view is set up before the tree is made as its child.
        const LRESULT created = CView::WindowProc(message, wParam, lParam);
        if (created == -1 || !OnCreateView())
            return -1;
        return created;
    }
    case WM_DESTROY:
        GetProjectTreeService().RemoveView(this);
        m_initialised = false;
        break;
    case WM_SIZE: {
        const LRESULT result = CView::WindowProc(message, wParam, lParam);
        // A size message can arrive before the tree exists.
        if (m_tree.GetSafeHwnd() != nullptr)
            m_tree.MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
        return result;
    }
    // The tree covers the view, so erasing the background beneath it would only cause flicker.
    case WM_ERASEBKGND: return TRUE;
    // The view has no use for the keyboard focus itself and passes it on to the tree.
    case WM_SETFOCUS:
        if (m_tree.GetSafeHwnd() != nullptr)
            m_tree.SetFocus();
        return 0;
    case WM_NOTIFY: {
        NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
        LRESULT result = 0;
        // The tree's own reflected notices (drawing, caret) go first.
        if (header->code == (UINT)NM_CUSTOMDRAW || header->code == TVN_SELCHANGEDA)
            break;
        if (OnTreeNotify(header, &result))
            return result;
        break;
    }
    case WM_COMMAND:
        // lParam is 0 for menu and accelerator commands and holds the control's window for control
        // notices, so a control whose id equals a command's does not start it.
        if (lParam == 0 && RunCommand(LOWORD(wParam)))
            return 0;
        if (LOWORD(wParam) == IDC_RECENT_PROJECTS && HIWORD(wParam) == CBN_SELENDOK) {
            OnRecentChosen();
            return 0;
        }
        if (LOWORD(wParam) == IDC_RECENT_PROJECTS && HIWORD(wParam) == CBN_DROPDOWN) {
            OnRecentDropDown();
            return 0;
        }
        if (LOWORD(wParam) == IDC_RECENT_PROJECTS && HIWORD(wParam) == CBN_CLOSEUP) {
            OnRecentCloseUp();
            return 0;
        }
        break;
    // The coordinates are signed: the cast keeps positions on a monitor left of or above the main
    // one negative, and lets the keyboard's -1, -1 be recognised.
    case WM_CONTEXTMENU: ShowContextMenu(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam))); return 0;
    default: break;
    }
    return CView::WindowProc(message, wParam, lParam);
}

// While a label is edited, Enter and Escape go straight to the edit control and TRUE ends their
// normal route. Otherwise an accelerator or the surrounding window could take them before the edit
// is finished or cancelled.
BOOL CProjectView::PreTranslateMessage(MSG* pMsg)
{
    HWND edit = m_tree.GetSafeHwnd() != nullptr ? m_tree.GetEditControl() : nullptr;
    if (edit != nullptr && pMsg->message == WM_KEYDOWN &&
        (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN)) {
        ::SendMessageA(edit, WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    return CView::PreTranslateMessage(pMsg);
}
