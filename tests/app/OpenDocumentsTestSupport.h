// Test support for the document templates, the document manager and the open-document
// registry: a document that links other files and records every notice and broadcast it
// gets, a view that records update hints, a manager whose window steps answer from the
// test, and a fixture with an application object and the seven templates.
#pragma once

#include <gtest/gtest.h>

#include "docbase/AssocDoc.h"
#include "docbase/DocumentServices.h"
#include "app/SceneDocManager.h"
#include "app/TessarinApp.h"
#include "docbase/TessarinDocTemplate.h"
#include "platform/Archive.h"
#include "platform/DocTemplate.h"
#include "platform/Frame.h"
#include "platform/View.h"
#include "res/DocManagerIds.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <memory>
#include <string>
#include <vector>

// A document of any kind: its file holds "P=", "C=", "L=" lines (palette, character and
// cell links) and "B=" (the body); a file whose body is "fail" cannot be imported.
class CLinkTestDoc : public CAssocDoc, public ILinkedFileUser, public IDocumentImporter
{
    DECLARE_DYNCREATE(CLinkTestDoc)
public:
    CString m_palette, m_character, m_cell, m_body;
    std::vector<CString> m_opened, m_closed;
    int m_renamed = 0, m_refreshed = 0, m_renumbered = 0, m_replaced = 0, m_reordered = 0;
    int m_remapped = 0, m_bitChanged = 0, m_ended = 0, m_rotated = 0, m_links = 0;
    bool m_floating = false;
    std::vector<LPARAM> m_hints;
    std::vector<int> m_modes;  // modes SaveIfModified was called with
    int m_setModeTo = -1;      // SaveIfModified sets the shared mode to this (Save All)
    BOOL m_saveAnswer = TRUE;  // what SaveIfModified answers

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            CString text;
            text.Format("P=%s\nC=%s\nL=%s\nB=%s\n", (LPCTSTR)m_palette, (LPCTSTR)m_character, (LPCTSTR)m_cell,
                        (LPCTSTR)m_body);
            ar.Write((LPCTSTR)text, text.GetLength());
            return;
        }
        CString text;
        char buffer[512];
        UINT count;
        while ((count = ar.Read(buffer, sizeof(buffer))) > 0)
            text += CString(buffer, (int)count);
        Parse(text);
    }
    void Parse(const CString& text)
    {
        int start = 0;
        while (start < text.GetLength()) {
            int end = text.Find('\n', start);
            if (end < 0)
                end = text.GetLength();
            const CString line = text.Mid(start, end - start);
            const CString value = line.Mid(2);
            if (line.Left(2) == "P=")
                m_palette = value;
            else if (line.Left(2) == "C=")
                m_character = value;
            else if (line.Left(2) == "L=")
                m_cell = value;
            else if (line.Left(2) == "B=")
                m_body = value;
            start = end + 1;
        }
    }
    BOOL SaveIfModified(int& mode) override
    {
        m_modes.push_back(mode);
        if (m_setModeTo >= 0)
            mode = m_setModeTo;
        return m_saveAnswer;
    }
    void OnFileOpened(LPCTSTR path) override
    {
        m_opened.push_back(path);
        CAssocDoc::OnFileOpened(path);
    }
    void OnFileClosed(LPCTSTR path) override
    {
        m_closed.push_back(path);
        CAssocDoc::OnFileClosed(path);
    }
    void OnFileRenamed(LPCTSTR a, LPCTSTR b) override
    {
        ++m_renamed;
        CAssocDoc::OnFileRenamed(a, b);
    }
    void ClearLink() override
    {
        ++m_links;
        CAssocDoc::ClearLink();
    }

    CString GetLinkedPalettePath() const override { return m_palette; }
    CString GetLinkedCharacterPath() const override { return m_character; }
    CString GetLinkedCellPath() const override { return m_cell; }
    void RefreshFromLinks() override { ++m_refreshed; }
    void ApplyCharacterRenumbering(const DWORD*, int) override { ++m_renumbered; }
    void ReplaceCharacterNumbers(int, int, int) override { ++m_replaced; }
    void ReorderPalettes(const std::vector<int>&) override { ++m_reordered; }
    void RemapColors(const std::vector<int>&) override { ++m_remapped; }
    void ApplyBitChange(const std::vector<int>&, const std::vector<DWORD>&) override { ++m_bitChanged; }
    bool HasFloatingSelection() const override { return m_floating; }
    void EndFloatingSelection() override
    {
        ++m_ended;
        m_floating = false;
    }
    void RotateSelection(int) override { ++m_rotated; }

    bool ImportPreviousGeneration(const char* path) override
    {
        const std::vector<BYTE> bytes = ReadBytes(path);
        const CString text(reinterpret_cast<const char*>(bytes.data()), (int)bytes.size());
        if (text.IsEmpty() || text == "fail")
            return false;
        m_body = text;
        MakeUntitledPath(path);
        return true;
    }
    bool ImportBmp(const char* path, bool) override { return ImportPreviousGeneration(path); }
};

// A view that hands every update hint to its document.
class CLinkTestView : public CView
{
    DECLARE_DYNCREATE(CLinkTestView)
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM hint, CObject*) override
    {
        if (CLinkTestDoc* doc = dynamic_cast<CLinkTestDoc*>(GetDocument()))
            doc->m_hints.push_back(hint);
    }
};

// The manager with the steps that show other windows answered by the test.
class CTestDocManager : public CSceneDocManager
{
public:
    std::vector<CString> m_projectChoices;  // folders chosen in turn; "" cancels
    std::vector<CString> m_proposals;       // the proposals it was asked with
    CDocTemplate* m_newChoice = nullptr;    // the new-file dialog's answer
    std::vector<int> m_shownWindows;        // kinds whose docking window was shown
    int m_paletteUpdates = 0;

    BOOL ChooseProjectFolder(const CString& proposal) override
    {
        m_proposals.push_back(proposal);
        if (m_projectChoices.empty() || m_projectChoices.front().IsEmpty())
            return FALSE;
        CString folder = m_projectChoices.front();
        m_projectChoices.erase(m_projectChoices.begin());
        return GetTessarinApp()->GetProject().SetFolder(folder);
    }
    CString m_folderAtNew;  // the new-document folder while File > New asked
    CDocTemplate* ChooseNewFileTemplate() override
    {
        m_folderAtNew = GetTessarinApp()->GetOpenDocuments().GetNewDocumentFolder();
        return m_newChoice;
    }
    void ShowDocumentWindow(DocKind kind, CDocument*) override { m_shownWindows.push_back(kind); }
    void UpdatePaletteWindows(CDocument*) override { ++m_paletteUpdates; }
    int m_probe = 0;              // the BMP check's answer
    BOOL m_importOptions = TRUE;  // the BMP options' answer
    int m_optionQuestions = 0;
    int ProbeBmpFile(LPCTSTR) override { return m_probe; }
    BOOL AskBmpImportOptions() override
    {
        ++m_optionQuestions;
        return m_importOptions;
    }
};

// An application object with the manager and the seven templates of the test document,
// a temporary folder, and every message box recorded.
class OpenDocumentsFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        GetCurrentDirectoryA(MAX_PATH, m_cwd);
        m_app = MakeApp();
        m_manager = new CTestDocManager;
        m_app->m_pDocManager = m_manager;
        for (int k = 0; k < kindCount; ++k) {
            m_templates[k] =
                new CTessarinDocTemplate(GetTemplateIdOfKind((DocKind)k), RUNTIME_CLASS(CLinkTestDoc),
                                         RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CLinkTestView));
            m_manager->AddDocTemplate(m_templates[k]);
        }
    }
    void TearDown() override
    {
        m_app->GetOpenDocuments().SetBatchOpen(FALSE, FALSE);
        m_manager->CDocManager::CloseAllDocuments(TRUE);
        m_app.reset();
        SetCurrentDirectoryA(m_cwd);
    }

    // The application object of the test; a fixture may give one of its own class.
    virtual std::unique_ptr<CTessarinApp> MakeApp() { return std::make_unique<CTessarinApp>(); }

    CLinkTestDoc* NewDoc(DocKind kind)
    {
        return static_cast<CLinkTestDoc*>(m_templates[kind]->OpenDocumentFile(nullptr));
    }
    // Writes a test document's file; returns its path.
    std::string WriteDoc(const std::string& name, const std::string& body, const std::string& palette = "",
                         const std::string& character = "")
    {
        const std::string text = "P=" + palette + "\nC=" + character + "\nL=\nB=" + body + "\n";
        return m_folder.Write(name, std::vector<BYTE>(text.begin(), text.end()));
    }
    int CountDocs(DocKind kind)
    {
        int count = 0;
        POSITION pos = m_templates[kind]->GetFirstDocPosition();
        while (pos != nullptr) {
            m_templates[kind]->GetNextDoc(pos);
            ++count;
        }
        return count;
    }
    // How many recorded boxes showed string id (by id, or by the longest fixed part of a
    // formatted text).
    int BoxesWithId(UINT id) const
    {
        const CString longest = MessageBoxRecorder::LongestFixedPart(LoadText(id));
        int count = 0;
        for (const auto& request : m_boxes.Requests())
            count +=
                request.stringId == id || (!longest.IsEmpty() && request.text.Find(longest) >= 0) ? 1 : 0;
        return count;
    }
    static CString LoadText(UINT id)
    {
        CString text;
        text.LoadString(id);
        return text;
    }

    char m_cwd[MAX_PATH] = {};
    MessageBoxRecorder m_boxes;
    TempFolder m_folder;
    std::unique_ptr<CTessarinApp> m_app;
    CTestDocManager* m_manager = nullptr;
    CTessarinDocTemplate* m_templates[kindCount] = {};
};
