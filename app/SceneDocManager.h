// CSceneDocManager: the application's document manager. Every way of opening a file ends
// here: it picks the template by the file's extension, activates a document that is open
// already, opens the native file instead of an in-house one that was converted before,
// re-saves in-house files under the native extension, imports previous-generation files
// and BMP images into new documents, and proposes the project folder of a scene opened
// with no project set. It also runs File > New (the new-file dialog) and File > Open
// (the editor's filter), saves and closes all documents by the scene rules, keeps the
// icon numbering of the registered resource ids, and registers the file types with the
// shell.
#pragma once

#include "app/ShellFloor.h"

#include "docbase/DocumentKinds.h"
#include "platform/DocManager.h"

#include <vector>

class CDocument;
class CDocTemplate;

class CSceneDocManager : public CDocManager
{
    DECLARE_DYNAMIC(CSceneDocManager)
public:
    CSceneDocManager();
    ~CSceneDocManager() override;

    // The platform's registration of every template's type (without the compatibility
    // entries), the removal of the "ShellNew" sub-keys of the editor's extensions, and each
    // template's "DefaultIcon" with its icon index (0 when the program has no icon there).
    // Only values that differ are written; failures are skipped.
    void RegisterShellFileTypes(BOOL bCompat = FALSE) override;
    // Opens a file by its extension (see the class comment); returns the document, the one
    // open already, or nullptr after a message when it could not.
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName) override;
    // With a scene open its save question decides alone; else every document is asked
    // (SaveAllWithMode(0)). TRUE when the caller may go on.
    BOOL SaveAllModified() override;
    // Writes the project's last scene when a project is open, then closes the scene (and
    // with it every document) or, without one, every document of the other templates.
    void CloseAllDocuments(BOOL bEndSession) override;
    // File > New: the new-file dialog, then a new untitled document of the chosen template.
    void OnFileNew() override;
    // File > Open: the open dialog with the editor's filter (string 145) in the project
    // folder; the chosen file opens through the application.
    void OnFileOpen() override;

    // Adds id to the icon numbering (the application registers the template ids in
    // template order, then 128 and 293).
    void RegisterTemplateIcon(UINT id);
    // The icon numbering.
    const CTemplateIconList& GetIconList() const { return m_icons; }
    // A new untitled document of the first template whose filter extension equals ext
    // (case ignored), announced as opened, its docking window shown; nullptr when no
    // template matches or creation failed.
    CDocument* NewDocumentByExtension(LPCTSTR ext);
    // File > New with untitled paths made in folder.
    void NewFileInFolder(LPCTSTR folder);
    // TRUE when a document of a template other than the scene's is modified or was never
    // saved.
    BOOL IsAnyDocumentModified();
    // Asks every document of the templates other than the scene's in turn, starting with
    // the given mode (0 = ask, 1 = save without asking); a "Save All" answer makes the
    // following documents save without asking. FALSE at the first cancel or failed save.
    BOOL SaveAllWithMode(int mode);
    // Clears the modified flag of every document of every template.
    void ClearAllModifiedFlags();
    // Closes every document of the templates other than the scene's.
    void CloseOtherDocuments(BOOL bEndSession);

    // The template of a kind (by its resource id), nullptr when none is registered.
    CDocTemplate* GetTemplateOfKind(DocKind kind) const;
    // The first open scene document, nullptr when none.
    CDocument* GetSceneDocument() const;
    // A new character document made of the BMP files (all of one size) and shown; nullptr
    // after the importer's message.
    CDocument* ImportBmpListIntoNewDocument(const std::vector<CString>& paths);

    // --- Steps that show windows of other parts; tests replace them. -----------------------
    // Lets the user choose the project folder, starting at proposal; TRUE when a folder
    // was set. The base asks the application; without one it sets nothing.
    virtual BOOL ChooseProjectFolder(const CString& proposal);
    // The new-file dialog: the template chosen, nullptr after Cancel.
    virtual CDocTemplate* ChooseNewFileTemplate();
    // Shows the docking window of a new or opened document of kind: the preview setup
    // window (command 33068) for a preview, the colour palette window for a palette.
    virtual void ShowDocumentWindow(DocKind kind, CDocument* pDoc);
    // A palette file was opened: the colour palette windows that list it update it.
    virtual void UpdatePaletteWindows(CDocument* pDoc);
    // Checks a BMP file before import: -1 refuses, 1 means the file's palette is kept and
    // no options are asked. The installed questions answer; without them 0.
    virtual int ProbeBmpFile(LPCTSTR path);
    // The BMP import options; FALSE when cancelled. The installed questions answer; without
    // them TRUE.
    virtual BOOL AskBmpImportOptions();

protected:
    // Opens path with the template of kind, or activates the open document of that path.
    CDocument* OpenOrActivate(CDocTemplate* pTemplate, const CString& path);
    // Creates a new document of the template, imports path into it and shows it.
    CDocument* ImportIntoNewDocument(CDocTemplate* pTemplate, const CString& path, const OpenRule& rule);
    // Gives an imported document its frame and shows it; nullptr (document deleted) when
    // no frame can be made.
    CDocument* ShowImportedDocument(CDocTemplate* pTemplate, CDocument* doc);
    // Re-saves a just opened in-house file under the native extension.
    void ResaveUnderNativeExtension(CDocument* pDoc, const CString& path, const char* nativeExt);
    // The scene road: project folder checks, then the scene template.
    CDocument* OpenScene(const CString& path);

    CTemplateIconList m_icons;
};
