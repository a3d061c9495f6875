// CDocManager: the application's list of document templates and the operations that
// work across them: opening a file with the template that fits it (activating the
// document when the file is open already), File > New and File > Open, the open and
// save file dialogs with their titles and filters, saving and closing all documents,
// and the registration of the templates' file types with the shell (HKEY_CLASSES_ROOT).
#pragma once

#include "platform/Platform.h"

#include <windows.h>

class CDocument;
class CDocTemplate;

class CDocManager : public CObject
{
    DECLARE_DYNAMIC(CDocManager)
public:
    CDocManager();
    // Deletes the templates (and with them any documents still listed).
    ~CDocManager() override;
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    // Takes ownership of pTemplate, loads its document string and adds it to the list.
    virtual void AddDocTemplate(CDocTemplate* pTemplate);
    // Position of the first template, nullptr when none.
    virtual POSITION GetFirstDocTemplatePosition() const;
    // The template at pos; pos moves on.
    virtual CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    // Number of open documents of all templates.
    virtual int GetOpenDocumentCount();

    // Opens a file: a document already open with that path is activated and returned;
    // otherwise the best-matching template opens it. nullptr on failure.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    // Asks every modified document to save; FALSE when the user cancelled.
    virtual BOOL SaveAllModified();
    // Closes every document of every template.
    virtual void CloseAllDocuments(BOOL bEndSession);
    // File > New: a new document of the first template.
    virtual void OnFileNew();
    // File > Open: asks for a file and opens it through the application's OpenDocumentFile.
    virtual void OnFileOpen();
    // Shows the open (bOpenFileDialog) or save dialog with title string nIDSTitle, the
    // filters of pTemplate (or of all templates when nullptr) and "All Files (*.*)";
    // fileName is the proposal in and the chosen path out. lFlags are extra OFN_ flags.
    // FALSE when cancelled.
    virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                  CDocTemplate* pTemplate);
    // Writes, for every template with a registry file type id, under HKEY_CLASSES_ROOT:
    // the extension -> type id, the type id -> type name, DefaultIcon (program, icon index)
    // and shell\open\command; with bCompat also shell\print and ShellNew. Values that are
    // already right are not written again; failures are skipped.
    virtual void RegisterShellFileTypes(BOOL bCompat = FALSE);

    CPtrList m_templateList;  // the templates (CDocTemplate*, owned)
};

// Writes the default value of HKEY_CLASSES_ROOT\<key> (or of its named value) only when
// it differs from what is stored; creates the key. FALSE when the write failed.
BOOL SetClassesRootValue(LPCTSTR lpszKey, LPCTSTR lpszValue, LPCTSTR lpszValueName = nullptr);
// Writes the file type of tmpl under HKEY_CLASSES_ROOT: its type name, the icon iconIndex of
// iconModule, the open command starting program, the extension's link to the type, and
// with bCompat the print command and an empty new file. FALSE (nothing written) when the
// template names no type or the type's key cannot be written.
BOOL RegisterTemplateFileType(CDocTemplate* tmpl, const CString& program, const CString& iconModule,
                              int iconIndex, const CString& openCommand, BOOL bCompat);
