// CDocManager: the template list, opening by path, File > New and Open, the file
// dialogs, saving and closing everything, and the shell registration of file types.
#include "platform/DocManager.h"

#include "platform/CommonDialogs.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/File.h"
#include "platform/Frame.h"
#include "platform/View.h"
#include "platform/WinApp.h"
#include "res/FrameworkIds.h"

IMPLEMENT_DYNAMIC(CDocManager, CObject)

namespace {

// Appends "<filter name>|*.ext|" of a template; the first extension (without the dot)
// goes to defaultExt when that is still empty.
void AppendFilter(CString& filter, CDocTemplate* pTemplate, CString* defaultExt)
{
    CString name, ext;
    if (!pTemplate->GetDocString(name, CDocTemplate::filterName) ||
        !pTemplate->GetDocString(ext, CDocTemplate::filterExt))
        return;
    if (defaultExt != nullptr && defaultExt->IsEmpty())
        *defaultExt = ext.Left(1) == "." ? ext.Mid(1) : ext;
    filter += name;
    filter += '|';
    filter += ext.Left(1) == "." ? "*" + ext : ext;
    filter += '|';
}

// Activates the frame that shows doc (its first view's frame).
void ActivateDocumentFrame(CDocument* doc)
{
    POSITION pos = doc->GetFirstViewPosition();
    while (pos != nullptr) {
        CView* view = doc->GetNextView(pos);
        CFrameWnd* frame = view->GetParentFrame();
        if (frame != nullptr && frame->GetSafeHwnd() != nullptr) {
            frame->ActivateFrame();
            return;
        }
    }
}

}  // namespace

BOOL SetClassesRootValue(LPCTSTR lpszKey, LPCTSTR lpszValue, LPCTSTR lpszValueName)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, lpszKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return FALSE;
    char current[1024];
    DWORD size = sizeof(current) - 1;
    DWORD type = 0;
    const LONG read =
        RegQueryValueExA(key, lpszValueName, nullptr, &type, reinterpret_cast<BYTE*>(current), &size);
    BOOL ok = TRUE;
    current[read == ERROR_SUCCESS ? size : 0] = '\0';
    // Values that are right already are left untouched.
    if (read != ERROR_SUCCESS || type != REG_SZ || strcmp(current, lpszValue) != 0) {
        ok = RegSetValueExA(key, lpszValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                            (DWORD)strlen(lpszValue) + 1) == ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return ok;
}

CDocManager::CDocManager() = default;

CDocManager::~CDocManager()
{
    while (!m_templateList.IsEmpty())
        delete static_cast<CDocTemplate*>(m_templateList.RemoveHead());
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate == nullptr || m_templateList.Find(pTemplate) != nullptr)
        return;
    pTemplate->LoadTemplate();
    m_templateList.AddTail(pTemplate);
}

POSITION CDocManager::GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const
{
    return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
}

int CDocManager::GetOpenDocumentCount()
{
    int count = 0;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* tmpl = GetNextDocTemplate(pos);
        POSITION docPos = tmpl->GetFirstDocPosition();
        while (docPos != nullptr) {
            tmpl->GetNextDoc(docPos);
            ++count;
        }
    }
    return count;
}

CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (lpszFileName == nullptr || *lpszFileName == '\0')
        return nullptr;
    const CString path = ExpandFullPath(lpszFileName);
    CDocTemplate* best = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* tmpl = GetNextDocTemplate(pos);
        CDocument* open = nullptr;
        const CDocTemplate::Confidence match = tmpl->MatchDocType(path, open);
        if (match == CDocTemplate::yesAlreadyOpen) {
            // The file is open already: show it rather than open it twice.
            ActivateDocumentFrame(open);
            return open;
        }
        if (match > bestMatch) {
            bestMatch = match;
            best = tmpl;
        }
    }
    if (best == nullptr)
        return nullptr;
    return best->OpenDocumentFile(path);
}

BOOL CDocManager::SaveAllModified()
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        if (!GetNextDocTemplate(pos)->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession)
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr)
        GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

void CDocManager::OnFileNew()
{
    if (m_templateList.IsEmpty())
        return;
    static_cast<CDocTemplate*>(m_templateList.GetHead())->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen()
{
    CString name;
    if (!DoPromptFileName(name, IDS_FW_OPEN_TITLE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        return;
    if (AfxGetApp() != nullptr)
        AfxGetApp()->OpenDocumentFile(name);
    else
        OpenDocumentFile(name);
}

BOOL CDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                   CDocTemplate* pTemplate)
{
    CString filter;
    CString defaultExt;
    if (pTemplate != nullptr) {
        AppendFilter(filter, pTemplate, &defaultExt);
    } else {
        POSITION pos = GetFirstDocTemplatePosition();
        while (pos != nullptr)
            AppendFilter(filter, GetNextDocTemplate(pos), bOpenFileDialog ? nullptr : &defaultExt);
    }
    CString allFiles;
    LoadResourceString(IDS_FW_ALL_FILES_FILTER, allFiles);
    if (allFiles.IsEmpty())
        allFiles = "*.*";
    filter += allFiles + "|*.*||";

    CString title;
    LoadResourceString(nIDSTitle, title);
    CFileDialog dialog(bOpenFileDialog, defaultExt.IsEmpty() ? nullptr : (LPCTSTR)defaultExt, fileName,
                       lFlags | (bOpenFileDialog ? 0 : OFN_OVERWRITEPROMPT), filter);
    if (!title.IsEmpty())
        dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    fileName = dialog.GetPathName();
    return !fileName.IsEmpty();
}

void CDocManager::RegisterShellFileTypes(BOOL bCompat)
{
    char module[MAX_PATH] = {};
    GetModuleFileNameA(AfxGetInstanceHandle(), module, MAX_PATH);
    const CString program(module);
    CString openCommand;
    LoadResourceString(IDS_FW_OPEN_COMMAND, openCommand);

    int iconIndex = 0;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* tmpl = GetNextDocTemplate(pos);
        ++iconIndex;  // icon 0 is the program's own
        RegisterTemplateFileType(tmpl, program, program, iconIndex, openCommand, bCompat);
    }
}

BOOL RegisterTemplateFileType(CDocTemplate* tmpl, const CString& program, const CString& iconModule,
                              int iconIndex, const CString& openCommand, BOOL bCompat)
{
    CString typeId, typeName, ext;
    if (!tmpl->GetDocString(typeId, CDocTemplate::regFileTypeId) || typeId.IsEmpty())
        return FALSE;
    if (!tmpl->GetDocString(typeName, CDocTemplate::regFileTypeName))
        typeName = typeId;
    if (!SetClassesRootValue(typeId, typeName))
        return FALSE;
    CString icon;
    icon.Format("%s,%d", (LPCTSTR)iconModule, iconIndex);
    SetClassesRootValue(typeId + "\\DefaultIcon", icon);
    if (!openCommand.IsEmpty())
        SetClassesRootValue(typeId + "\\shell\\open", openCommand);
    SetClassesRootValue(typeId + "\\shell\\open\\command", "\"" + program + "\" \"%1\"");
    if (bCompat)
        SetClassesRootValue(typeId + "\\shell\\print\\command", "\"" + program + "\" /p \"%1\"");
    if (tmpl->GetDocString(ext, CDocTemplate::filterExt) && ext.Left(1) == ".") {
        SetClassesRootValue(ext, typeId);
        if (bCompat)
            SetClassesRootValue(ext + "\\ShellNew", "", "NullFile");
    }
    return TRUE;
}
