// Test support for the document base: a small document whose file is one text (written
// with a "partial " prefix, so that a write failing half-way is visible), saved with
// numbered backups of the extension "btx", a view, and a fixture with an application
// object and one template of that document.
#pragma once

#include <gtest/gtest.h>

#include "docbase/AssocDoc.h"
#include "app/TessarinApp.h"
#include "platform/Archive.h"
#include "platform/CommonDialogs.h"
#include "platform/DocTemplate.h"
#include "platform/Frame.h"
#include "platform/View.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The status values of the test document: a cursor position.
struct CBaseTestStatusRecord : CStatusRecord {
    int x = -1;
    int y = -1;
};

class CBaseTestDoc : public CAssocDoc
{
    DECLARE_DYNCREATE(CBaseTestDoc)
public:
    CString m_text;
    bool m_failWrite = false;  // the next write stops half-way with a disk-full error
    int m_pathChanges = 0;
    std::vector<CString> m_closedNotices;

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar.WriteString("partial ");
            if (m_failWrite)
                AfxThrowFileException(CFileException::diskFull);
            ar.WriteString(m_text);
            return;
        }
        char buffer[256];
        UINT count;
        m_text.Empty();
        while ((count = ar.Read(buffer, sizeof(buffer))) > 0)
            m_text += CString(buffer, (int)count);
        if (m_text == "throw")
            throw std::runtime_error("reader failed");
    }
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override
    {
        MakeBackup(lpszPathName, "btx");
        return CAssocDoc::OnSaveDocument(lpszPathName);
    }
    void DeleteContents() override { m_text.Empty(); }
    void OnPathChanged() override
    {
        ++m_pathChanges;
        CAssocDoc::OnPathChanged();
    }
    void OnFileClosed(LPCTSTR path) override
    {
        m_closedNotices.push_back(path);
        CAssocDoc::OnFileClosed(path);
    }
    void CreateStatusRecord() override
    {
        FreeStatusRecord();
        m_statusRecord = std::make_unique<CBaseTestStatusRecord>();
    }
    BOOL IsStatusRecordChanged(const CStatusRecord* pNewRecord) override
    {
        auto* mine = static_cast<CBaseTestStatusRecord*>(m_statusRecord.get());
        auto* other = static_cast<const CBaseTestStatusRecord*>(pNewRecord);
        return mine == nullptr || other->x != mine->x || other->y != mine->y;
    }
    void StoreStatusRecord(const CStatusRecord* pNewRecord) override
    {
        if (auto* mine = static_cast<CBaseTestStatusRecord*>(m_statusRecord.get()))
            *mine = *static_cast<const CBaseTestStatusRecord*>(pNewRecord);
    }
};

class CBaseTestView : public CView
{
    DECLARE_DYNCREATE(CBaseTestView)
public:
    void OnDraw(CDC*) override {}
};

// The text of a whole file; "<missing>" when it cannot be read.
inline std::string FileText(const std::string& path)
{
    if (!FileExists(path))
        return "<missing>";
    const std::vector<BYTE> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

inline void WriteText(const std::string& path, const std::string& text)
{
    WriteBytes(path, std::vector<BYTE>(text.begin(), text.end()));
}

class AssocDocTest : public testing::Test
{
protected:
    static const UINT kTemplateId = 9991;

    // The application object of the test; fixtures that watch its calls make their own.
    virtual std::unique_ptr<CTessarinApp> MakeApp() { return std::make_unique<CTessarinApp>(); }

    void SetUp() override
    {
        m_app = MakeApp();
        m_template = new CMultiDocTemplate(kTemplateId, RUNTIME_CLASS(CBaseTestDoc), RUNTIME_CLASS(CFrameWnd),
                                           RUNTIME_CLASS(CBaseTestView));
        m_template->m_strDocStrings =
            "\nText\nText\nText File(*.tdc)\n.tdc\nTessarinTest.TDC\nTessarin Test Text";
        m_app->AddDocTemplate(m_template);
    }
    void TearDown() override
    {
        SetFileDialogHook(nullptr);
        // Nothing is asked while the documents close.
        POSITION pos = m_template->GetFirstDocPosition();
        while (pos != nullptr)
            m_template->GetNextDoc(pos)->SetModifiedFlag(FALSE);
        m_template->CloseAllDocuments(TRUE);
        m_app.reset();
    }

    // A new untitled document with its frame.
    CBaseTestDoc* NewDocument() { return static_cast<CBaseTestDoc*>(m_template->OpenDocumentFile(nullptr)); }
    // The document of a file written with text.
    CBaseTestDoc* OpenWith(const std::string& name, const std::string& text)
    {
        const std::string path = m_folder.Path(name);
        WriteText(path, text);
        return static_cast<CBaseTestDoc*>(m_template->OpenDocumentFile(path.c_str()));
    }
    int DocumentCount()
    {
        int count = 0;
        POSITION pos = m_template->GetFirstDocPosition();
        while (pos != nullptr) {
            m_template->GetNextDoc(pos);
            ++count;
        }
        return count;
    }
    // The file dialog answers with the next of the given paths (cancel when none is left).
    void AnswerFileDialogs(std::vector<std::string> paths)
    {
        m_fileDialogs = 0;
        m_dialogProposals.clear();
        SetFileDialogHook([this, paths](CFileDialog& dialog) -> INT_PTR {
            m_dialogProposals.push_back(dialog.m_ofn.lpstrFile);
            if (m_fileDialogs >= (int)paths.size())
                return IDCANCEL;
            dialog.SetResultPath(paths[m_fileDialogs++].c_str());
            return IDOK;
        });
    }
    static CFrameWnd* FirstFrame(CDocument* doc)
    {
        POSITION pos = doc->GetFirstViewPosition();
        return pos != nullptr ? doc->GetNextView(pos)->GetParentFrame() : nullptr;
    }

    MessageBoxRecorder m_boxes;
    TempFolder m_folder;
    std::unique_ptr<CTessarinApp> m_app;
    CMultiDocTemplate* m_template = nullptr;
    int m_fileDialogs = 0;
    std::vector<std::string> m_dialogProposals;
};
